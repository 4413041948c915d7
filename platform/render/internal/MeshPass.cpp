#include "internal/MeshPass.h"

#include "internal/BuiltinMeshes.h"
#include "platform/engine/SceneLook.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine {

namespace {

const char* const kVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vColor = iColor;
    lightVertex(world.xyz, normalize(iNormalMatrix * aNormal), iEmission);
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentMain = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(fogged(lightSurface(vColor.rgb)), vColor.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uSunViewProjection;
void main() {
    gl_Position = uSunViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(
void main() {
}
)";

constexpr GLuint kModelLocation = 2;
constexpr GLuint kNormalMatrixLocation = 6;
constexpr GLuint kColorLocation = 9;
constexpr GLuint kEmissionLocation = 10;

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

std::string MeshPass::vertexSource() {
    return Lighting::vertexFunctions() + kVertexMain;
}

std::string MeshPass::fragmentSource() {
    return Lighting::fragmentFunctions() + kFragmentMain;
}

std::string_view MeshPass::depthVertexSource() {
    return kDepthVertex;
}

std::string_view MeshPass::depthFragmentSource() {
    return kDepthFragment;
}

MeshPass::MeshPass()
    : program_("mesh", vertexSource(), fragmentSource()),
      depthProgram_("shadow depth", kDepthVertex, kDepthFragment) {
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
    instanceColumns(kEmissionLocation, 1, 3, offsetof(MeshInstance, emission));
    glBindVertexArray(0);
    meshes_[name] = mesh;
}

void MeshPass::draw(const std::vector<MeshBatch>& batches, const MeshView& view, const SceneLook& look,
                    unsigned target, glm::ivec2 targetSize, DrawCounts& counts) {
    LightingFrame frame{view.eye, view.viewForward};
    if (look.shadowStrength > 0.0f) {
        shadows_.aim(look.towardSun(), view.eye, view.viewForward);
        if (drawShadows(batches, counts)) {
            frame.shadowMatrix = shadows_.textureMatrix();
            frame.shadowTexel = ShadowMap::texel();
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetSize.x, targetSize.y);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    Lighting::apply(program_, look, frame);
    shadows_.bindTexture(Lighting::kShadowUnit);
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

// Both faces cast, so that thin and open shapes shadow whatever way they wind; the offset keeps
// lit faces from shadowing themselves.
bool MeshPass::drawShadows(const std::vector<MeshBatch>& batches, DrawCounts& counts) {
    bool any = false;
    for (const MeshBatch& batch : batches) {
        if (!batch.castShadows || batch.transparent) {
            continue;
        }
        if (!any) {
            shadows_.bindForDrawing();
            depthProgram_.use();
            glUniformMatrix4fv(depthProgram_.uniform("uSunViewProjection"), 1, GL_FALSE,
                               glm::value_ptr(shadows_.sunViewProjection()));
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            any = true;
        }
        drawInstances(batch, counts);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return any;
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
    drawInstances(batch, counts);
}

void MeshPass::drawInstances(const MeshBatch& batch, DrawCounts& counts) {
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
