#pragma once
// The look of the world every scene shares: a pale winter sky, a sun low in the south-east, light
// bouncing off the snow, and a fog that lies thickest on the ground and swallows the distance into
// the sky's colour.

#include "platform/engine/Math.h"

namespace engine {

struct SceneLook {
    static constexpr Vec3 kSkyColor{0.80f, 0.86f, 0.93f};
    static constexpr Vec3 kSkyLight{0.78f, 0.85f, 1.0f};     // ambient from above
    static constexpr Vec3 kGroundLight{0.62f, 0.62f, 0.66f}; // ambient bounced from the snow
    static constexpr Vec3 kSunColor{1.0f, 0.95f, 0.86f};
    static constexpr Vec3 kTowardSun{0.38f, 0.80f, -0.46f}; // normalised by the shader
    static constexpr float kFogDensity = 0.018f;            // per unit of distance, at the ground
    static constexpr float kFogHeightFalloff = 0.12f;       // per unit of height above the ground
    static constexpr float kMostFog = 0.9f;                 // far shapes keep a hint of themselves
};

} // namespace engine
