/*
 * Turns an hour of the day into a unit vector toward the light, and picks the look that holds
 * among the enabled ones on active objects.
 */
#include "platform/engine/SceneLook.h"

#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kHighestSun = glm::radians(65.0f);
constexpr float kLowestSun = glm::radians(6.0f);
const Vec3 kTowardMoon = glm::normalize(Vec3(-0.35f, 0.8f, -0.5f));
} // namespace

void SceneLook::describe(TypeBuilder<SceneLook>& type) {
    SE_FIELD(type, priority);
    SE_FIELD(type, timeOfDay);
    SE_FIELD(type, sunColor);
    SE_FIELD(type, sunIntensity);
    SE_FIELD(type, shadowStrength);
    SE_FIELD(type, skyColor);
    SE_FIELD(type, skyLight);
    SE_FIELD(type, groundLight);
    SE_FIELD(type, fogDensity);
    SE_FIELD(type, fogHeightFalloff);
    SE_FIELD(type, mostFog);
}

Vec3 SceneLook::towardSun() const {
    return towardSunAt(timeOfDay);
}

Vec3 SceneLook::towardSunAt(float hours) {
    // The inner fmod keeps the sign, so 24 is added before the outer one: -2 becomes 22, while 26
    // becomes 2.
    const float day = std::fmod(std::fmod(hours, 24.0f) + 24.0f, 24.0f);
    if (day < 6.0f || day > 18.0f) {
        return kTowardMoon;
    }
    const float across = glm::pi<float>() * (day - 6.0f) / 12.0f; // 0 at sunrise, pi at sunset
    // At 9.5 hours, across is about 0.92 and the elevation about 65° * 0.79 = 52°; at 6 and 18 the
    // sine is near 0 and the floor of 6° holds.
    const float elevation = std::max(kHighestSun * std::sin(across), kLowestSun);
    return Vec3(std::cos(across) * std::cos(elevation), std::sin(elevation),
                -std::sin(across) * std::cos(elevation));
}

const SceneLook* SceneLook::current(const SceneManager& scenes) {
    const SceneLook* chosen = nullptr;
    for (const SceneLook* look : scenes.findAll<SceneLook>()) {
        // findAll visits the active scene before the kept one, so on equal priority a kept look
        // wins.
        if (look->enabled() && (!chosen || look->priority >= chosen->priority)) {
            chosen = look;
        }
    }
    return chosen;
}

} // namespace engine
