#pragma once
// The light every lit shader shares, as GLSL functions and the uniforms they read, from a scene's
// look (SceneLook): the sun (or moon) with its shadow map, ambient light from the sky above and the
// snow below, a surface's own glow (lit windows, lamps), and the ground fog by depth along the view.
//
// Light is worked out per vertex (faces are flat or finely divided: the software renderer shades
// every pixel of the one big ground quad) and the shadow, the glow and the fog per pixel.
//
// A vertex shader that includes vertexFunctions() calls
//     lightVertex(vec3 world, vec3 normal, vec4 color, vec3 emission);
// and the fragment shader that includes fragmentFunctions() then has
//     vec4 lightSurface(vec4 texel, vec3 glow); // the corners' colour times `texel`, lit,
//                                               // shadowed, glowing with their emission times `glow`
//     vec3 fogged(vec3 color);
// The shadow map's picture is read from texture unit kShadowUnit.

#include "platform/engine/Math.h"

#include <string>
#include <string_view>

namespace engine {

class GlProgram;
class SceneLook;

struct LightingFrame {
    Vec3 eye;
    Vec3 viewForward;
    glm::mat4 shadowMatrix{1.0f}; // world → shadow map coordinates (0..1, and depth 0..1)
    float shadowTexel = 0.0f;     // one texel of the shadow map, in its coordinates; 0: no shadows
};

class Lighting {
public:
    static constexpr int kShadowUnit = 1;

    static std::string vertexFunctions();
    static std::string fragmentFunctions();
    // Sets the uniforms for this frame; the program must be in use.
    static void apply(const GlProgram& program, const SceneLook& look, const LightingFrame& frame);

    // The fog alone, for unlit shaders: fogVertex(vec3 world) and fogged(vec3 color).
    static std::string_view fogVertexFunctions();
    static std::string_view fogFragmentFunctions();
    static void applyFog(const GlProgram& program, const SceneLook& look, Vec3 eye, Vec3 viewForward);
};

} // namespace engine
