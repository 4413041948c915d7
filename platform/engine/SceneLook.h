#pragma once
// How a scene is lit and how far one sees through its air: the time of day (which sets where the sun
// stands), the sun's colour and strength and how dark its shadows fall, the light from the sky above
// and from the snow below, and a fog that lies thickest on the ground and swallows the distance into
// the sky's colour. Pure data: the window's renderer reads it; headless runs keep it as it is.
//
// Put one on a scene's root (the whole scene's look) or on an object that is switched on with a part
// of the scene (a level's root): of the enabled looks on active objects the one of the highest
// priority holds, of equal ones the last in hierarchy order. Without any, the defaults below: a pale
// winter morning.
//
// Time of day, in hours: from 6 to 18 the sun rises in +x, stands highest (65° up) at 12 toward -z
// and sets in -x, never lower than 6° so that shadows stay on the street; outside those hours the
// light is the moon's, high in the sky behind the viewer of the street (its colour is sunColor's).

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

class SceneLook : public Component {
public:
    static void describe(TypeBuilder<SceneLook>& type);

    int priority = 0;
    float timeOfDay = 9.5f;
    Vec3 sunColor{1.0f, 0.95f, 0.86f};
    float sunIntensity = 1.0f;
    float shadowStrength = 0.55f; // how much of the sun a shadow takes away, 0..1
    Vec3 skyColor{0.80f, 0.86f, 0.93f};
    Vec3 skyLight{0.78f, 0.85f, 1.0f};     // ambient from above
    Vec3 groundLight{0.62f, 0.62f, 0.66f}; // ambient bounced from the snow
    float fogDensity = 0.018f;             // per unit of distance, at the ground
    float fogHeightFalloff = 0.12f;        // per unit of height above the ground
    float mostFog = 0.9f;                  // far shapes keep a hint of themselves

    // Unit vector toward the sun (or moon) for this time of day.
    Vec3 towardSun() const;
    static Vec3 towardSunAt(float hours);
    // The look that holds in the loaded scenes (see above); null when none does.
    static const SceneLook* current(const SceneManager& scenes);
};

} // namespace engine
