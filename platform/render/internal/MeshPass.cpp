#include "internal/MeshPass.h"

#include "internal/BuiltinMeshes.h"
#include "internal/SceneLook.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine {

namespace {

// Light is worked out per vertex (faces are flat or finely divided) and fog per pixel, from the
// depth along the view, which interpolates exactly across a triangle however large: the ground is
// one big quad, and a software renderer shades every pixel of it.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform float uFogDensity;
uniform float uFogHeightFalloff;
out vec4 vColor;
out float vDepth;
out float vFogDensity;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormalMatrix * aNormal);
    float sun = max(dot(n, normalize(uTowardSun)), 0.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y);
    vColor = vec4(iColor.rgb * (0.62 * ambient + 0.58 * sun * uSunColor), iColor.a);
    vDepth = max(dot(world.xyz - uEye, uViewForward), 0.0);
    vFogDensity = uFogDensity * exp(-max(world.y, 0.0) * uFogHeightFalloff);
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
in float vDepth;
in float vFogDensity;
uniform vec3 uFogColor;
uniform float uMostFog;
out vec4 fragColor;
void main() {
    float fog = min(1.0 - exp(-vDepth * vFogDensity), uMostFog);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

constexpr GLuint kModelLocation = 2;
constexpr GLuint kNormalMatrixLocation = 6;
constexpr GLuint kColorLocation = 9;

void setVec3(const GlProgram& program, const char* name, Vec3 value) {
    glUniform3f(program.uniform(name), value.x, value.y, value.z);
}

// The per-instance columns of a matrix start at `location`, one attribute per column.
void instanceColumns(GLuint location, int columns, int rows, std::size_t offset) {
    for (int c = 0; c < columns; ++c) {
        const GLuint at = location + static_cast<GLuint>(c);
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, rows, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offset + sizeof(float) * rows * c));
        glVertexAttribDivisor(at, 1);
    }
}

} // namespace

MeshPass::MeshPass() : program_("mesh", kVertexShader, kFragmentShader) {
    glGenBuffers(1, &instanceBuffer_);
    for (std::string_view name : BuiltinMeshes::kNames) {
        upload(std::string(name));
    }
}

MeshPass::~MeshPass() {
    for (auto& [name, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::upload(const std::string& name) {
    const MeshData data = *BuiltinMeshes::make(name);
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    instanceColumns(kModelLocation, 4, 4, offsetof(MeshInstance, model));
    instanceColumns(kNormalMatrixLocation, 3, 3, offsetof(MeshInstance, normalMatrix));
    instanceColumns(kColorLocation, 1, 4, offsetof(MeshInstance, color));
    glBindVertexArray(0);
    meshes_[name] = mesh;
}

void MeshPass::draw(const std::vector<MeshBatch>& batches, const glm::mat4& viewProjection, Vec3 eye,
                    Vec3 viewForward, DrawCounts& counts) {
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    setVec3(program_, "uEye", eye);
    setVec3(program_, "uViewForward", viewForward);
    setVec3(program_, "uTowardSun", SceneLook::kTowardSun);
    setVec3(program_, "uSunColor", SceneLook::kSunColor);
    setVec3(program_, "uSkyLight", SceneLook::kSkyLight);
    setVec3(program_, "uGroundLight", SceneLook::kGroundLight);
    setVec3(program_, "uFogColor", SceneLook::kSkyColor);
    glUniform1f(program_.uniform("uFogDensity"), SceneLook::kFogDensity);
    glUniform1f(program_.uniform("uFogHeightFalloff"), SceneLook::kFogHeightFalloff);
    glUniform1f(program_.uniform("uMostFog"), SceneLook::kMostFog);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const MeshBatch& batch : batches) {
        drawBatch(batch, counts);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void MeshPass::drawBatch(const MeshBatch& batch, DrawCounts& counts) {
    // The camera's view mirrors z (our axes are left-handed), so outward triangles wind clockwise
    // on screen, and a mirrored transform turns that round once more.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glDepthMask(batch.transparent ? GL_FALSE : GL_TRUE);
    if (batch.transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const GpuMesh& mesh = meshes_.at(batch.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
                 batch.instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(mesh.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    counts.add(static_cast<std::int64_t>(mesh.indexCount / 3) *
               static_cast<std::int64_t>(batch.instances.size()));
}

} // namespace engine
