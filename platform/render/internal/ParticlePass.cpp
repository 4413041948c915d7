/*
 * Draws particles as instanced quads turned to the camera. Each frame, gather sorts the visible
 * sprites into two lists by kind, and draw uploads each list that isn't empty into one shared
 * instance buffer and draws it, the soft kind first. The vertex array built in the constructor
 * ties that buffer's layout to the shader's inputs, so ParticleInstance, the attribute locations
 * and the shader text must change together.
 */
#include "internal/ParticlePass.h"

#include "internal/Frustum.h"
#include "internal/Lighting.h"
#include "internal/MeshPass.h"
#include "platform/engine/SceneManager.h"
#include "platform/particles/ParticleSystem.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Corners run from -0.5 to 0.5, so iSize is the quad's full edge length in world units. vCorner is
// doubled to run from -1 to 1, which puts the middle of each edge at distance 1 from the centre.
const char* const kVertexMain = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
layout(location = 4) in float iSquare;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vSquare;
void main() {
    vec3 world = iCenter + (aCorner.x * uCameraRight + aCorner.y * uCameraUp) * iSize;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    vSquare = iSquare;
    fogVertex(world);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The dot product is the squared distance from the centre. Halfway to an edge it is 0.25, so glow
// is 0.75 and a soft sprite keeps about 0.56 of its alpha; from distance 1 outwards it keeps none.
// With vSquare at 1 the mix ignores the glow and the alpha stays even. Nearly transparent pixels
// are dropped before blending.
const char* const kFragmentMain = R"(
in vec2 vCorner;
in vec4 vColor;
in float vSquare;
out vec4 fragColor;
void main() {
    float glow = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
    float alpha = vColor.a * mix(glow * glow, 1.0, vSquare);
    if (alpha <= 0.004) {
        discard;
    }
    fragColor = vec4(fogged(vColor.rgb), alpha);
}
)";

// Lower left, lower right, upper left, upper right: the order in which a triangle strip makes a
// quad of two triangles.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};

// The box around a sprite's quad however it faces: its corners lie within half a diagonal of its
// centre.
Bounds boundsOf(const ParticleSprite& sprite) {
    // A sprite of size 2 reaches about 1.41 along each axis.
    const Vec3 reach(0.5f * std::sqrt(2.0f) * sprite.size);
    return {sprite.position - reach, sprite.position + reach};
}

// Records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the instance buffer must
// be bound first. The divisor of 1 moves on once per instance, so the four corners of a quad share
// the values.
void instanceAttribute(GLuint location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

} // namespace

// The fog functions go first because GLSL needs them declared before main calls them.
std::string ParticlePass::vertexSource() {
    return std::string(Lighting::fogVertexFunctions()) + kVertexMain;
}

std::string ParticlePass::fragmentSource() {
    return std::string(Lighting::fogFragmentFunctions()) + kFragmentMain;
}

ParticlePass::ParticlePass() : program_("particles", vertexSource(), fragmentSource()) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instanceBuffer_);
    // Attribute 0 keeps the corner buffer it was set up with; the attributes below take their data
    // from this one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    instanceAttribute(1, 3, offsetof(ParticleInstance, center));
    instanceAttribute(2, 1, offsetof(ParticleInstance, size));
    instanceAttribute(3, 4, offsetof(ParticleInstance, color));
    instanceAttribute(4, 1, offsetof(ParticleInstance, square));
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

// Always returns two lists, soft at 0 and square at 1, either of which may be empty. Any sprite
// name other than "square" counts as soft.
std::vector<std::vector<ParticleInstance>> ParticlePass::gather(SceneManager& scenes, const Frustum& seen) {
    std::vector<std::vector<ParticleInstance>> kinds(2);
    for (ParticleSystem* system : scenes.findAll<ParticleSystem>()) {
        if (!system->enabled()) {
            continue;
        }
        const bool square = system->sprite == "square";
        std::vector<ParticleInstance>& into = kinds[square ? 1 : 0];
        for (const ParticleSprite& sprite : system->sprites()) {
            if (sprite.color.a > 0.0f && sprite.size > 0.0f && seen.intersects(boundsOf(sprite))) {
                into.push_back({sprite.position, sprite.size, sprite.color, square ? 1.0f : 0.0f});
            }
        }
    }
    return kinds;
}

void ParticlePass::draw(SceneManager& scenes, const MeshView& view, const glm::mat4& cameraWorld,
                        const SceneLook& look, DrawCounts& counts) {
    const std::vector<std::vector<ParticleInstance>> kinds = gather(scenes, Frustum(view.viewProjection));
    // State is set up only once there is something to draw, so a frame without visible particles
    // changes no OpenGL state here.
    bool begun = false;
    for (const std::vector<ParticleInstance>& instances : kinds) {
        if (instances.empty()) {
            continue;
        }
        if (!begun) {
            program_.use();
            program_.set("uViewProjection", view.viewProjection);
            program_.set("uCameraRight", Vec3(cameraWorld[0]));
            program_.set("uCameraUp", Vec3(cameraWorld[1]));
            Lighting::applyFog(program_, look, view.eye, view.viewForward);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target's coverage adds up: a sprite of alpha
            // 0.5 over an opaque pixel leaves 0.5 + 0.5 = 1, where the colour factors would leave
            // 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindVertexArray(vertexArray_);
            begun = true;
        }
        // Binding the vertex array does not bind GL_ARRAY_BUFFER, so this is needed before the
        // upload. New storage under the same buffer name keeps the attribute set-up valid.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(ParticleInstance)),
                     instances.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
        counts.add(2 * static_cast<std::int64_t>(instances.size()));
    }
    if (begun) {
        // Depth writes must come back on, since even clearing the depth buffer obeys this mask.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
}

} // namespace engine
