#include "internal/Lighting.h"

#include "internal/GlProgram.h"
#include "platform/engine/SceneLook.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Shadows are looked up a little off the surface, along its normal, so that a face does not shadow
// itself in stripes (acne).
const char* const kFogVertex = R"(
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform float uFogDensity;
uniform float uFogHeightFalloff;
out float vDepth;
out float vFogDensity;
void fogVertex(vec3 world) {
    vDepth = max(dot(world - uEye, uViewForward), 0.0);
    vFogDensity = uFogDensity * exp(-max(world.y, 0.0) * uFogHeightFalloff);
}
)";

const char* const kFogFragment = R"(
in float vDepth;
in float vFogDensity;
uniform vec3 uFogColor;
uniform float uMostFog;
vec3 fogged(vec3 color) {
    float fog = min(1.0 - exp(-vDepth * vFogDensity), uMostFog);
    return mix(color, uFogColor, fog);
}
)";

// The surface's colour is folded into its light once a corner, so that a pixel adds up what the
// corners worked out: what the sky and the snow light (and the alpha), and what the sun adds where
// it is not hidden. The software renderer pays for every value carried to the pixels.
const char* const kLightVertex = R"(
uniform vec3 uTowardSun;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uSunLight;
uniform mat4 uShadowMatrix;
out vec4 vLit;
out vec3 vSunLit;
out vec3 vEmission;
out vec3 vShadowCoord;
void lightVertex(vec3 world, vec3 normal, vec4 color, vec3 emission) {
    float sun = max(dot(normal, uTowardSun), 0.0);
    vLit = vec4(color.rgb * (0.62 * mix(uGroundLight, uSkyLight, 0.5 + 0.5 * normal.y)), color.a);
    vSunLit = color.rgb * (0.58 * sun) * uSunLight;
    vEmission = emission;
    vShadowCoord = (uShadowMatrix * vec4(world + normal * 0.06, 1.0)).xyz;
    fogVertex(world);
}
)";

// Soft edges: the comparison itself is filtered between four texels, which blurs an edge over about
// a texel (5 cm) — one lookup a picture a pixel, which the software renderer can afford on the whole
// street. Outside the map, or with no shadows (texel 0), the sun is not hidden. Written without
// branches: the software renderer pays more for a branch than for the lookups it would skip.
const char* const kLightFragment = R"(
in vec4 vLit;
in vec3 vSunLit;
in vec3 vEmission;
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
float sunVisible() {
    vec3 at = vShadowCoord;
    float inside = step(0.0, min(min(at.x, at.y), at.z)) * step(max(max(at.x, at.y), at.z), 1.0) *
                   step(1e-9, uShadowTexel);
    return mix(1.0, texture(uShadowMap, at), inside);
}
vec4 lightSurface(vec4 texel, vec3 glow) {
    float sun = 1.0 - uShadowStrength * (1.0 - sunVisible());
    return vec4(texel.rgb * (vLit.rgb + sun * vSunLit) + vEmission * glow, texel.a * vLit.a);
}
)";

} // namespace

std::string Lighting::vertexFunctions() {
    return std::string(kFogVertex) + kLightVertex;
}

std::string Lighting::fragmentFunctions() {
    return std::string(kFogFragment) + kLightFragment;
}

std::string_view Lighting::fogVertexFunctions() {
    return kFogVertex;
}

std::string_view Lighting::fogFragmentFunctions() {
    return kFogFragment;
}

void Lighting::applyFog(const GlProgram& program, const SceneLook& look, Vec3 eye, Vec3 viewForward) {
    program.set("uEye", eye);
    program.set("uViewForward", viewForward);
    program.set("uFogColor", look.skyColor);
    program.set("uFogDensity", look.fogDensity);
    program.set("uFogHeightFalloff", look.fogHeightFalloff);
    program.set("uMostFog", look.mostFog);
}

void Lighting::apply(const GlProgram& program, const SceneLook& look, const LightingFrame& frame) {
    applyFog(program, look, frame.eye, frame.viewForward);
    program.set("uTowardSun", look.towardSun());
    program.set("uSunLight", look.sunColor * look.sunIntensity);
    program.set("uSkyLight", look.skyLight);
    program.set("uGroundLight", look.groundLight);
    program.set("uShadowMatrix", frame.shadowMatrix);
    program.set("uShadowTexel", frame.shadowTexel);
    program.set("uShadowStrength", look.shadowStrength);
    program.set("uShadowMap", kShadowUnit);
}

} // namespace engine
