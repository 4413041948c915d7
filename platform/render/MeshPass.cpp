/*
 * Draws batches of instanced meshes with one shader program. draw sets what the whole frame shares
 * (camera, light, fog, depth and culling state), then drawBatch sets each batch's winding,
 * blending, material and joints, uploads its instances and issues one draw call. All batches share
 * a single instance buffer, refilled before each call. Uniforms and GL state outlast a batch, so
 * each batch sets its own values again or puts back what it changed, and draw resets the rest at
 * its end.
 */
#include "platform/render/MeshPass.h"

#include "platform/render/SceneLook.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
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
layout(location = 10) in vec2 aTexCoord;
layout(location = 11) in vec4 aJoints;
layout(location = 12) in vec4 aWeights;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform float uFogDensity;
uniform float uFogHeightFalloff;
// A skinned mesh's bone palette: each joint's matrix as the three rows of an affine transform.
uniform bool uSkinned;
uniform mat3x4 uJoints[64];
out vec4 vColor;
out vec3 vLight;
out vec2 vTexCoord;
out float vDepth;
out float vFogDensity;
mat3x4 skinRows() {
    return aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
           aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
}
void main() {
    vec3 position = aPosition;
    vec3 normal = aNormal;
    if (uSkinned) {
        mat3x4 rows = skinRows();
        position = vec4(aPosition, 1.0) * rows;
        normal = vec4(aNormal, 0.0) * rows;
    }
    vec4 world = iModel * vec4(position, 1.0);
    vec3 n = normalize(iNormalMatrix * normal);
    float sun = max(dot(n, normalize(uTowardSun)), 0.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y);
    vLight = 0.62 * ambient + 0.58 * sun * uSunColor;
    vColor = iColor;
    vTexCoord = aTexCoord;
    vDepth = max(dot(world.xyz - uEye, uViewForward), 0.0);
    vFogDensity = uFogDensity * exp(-max(world.y, 0.0) * uFogHeightFalloff);
    gl_Position = uViewProjection * world;
}
)";

// The alpha cut-off comes first, so a discarded pixel costs no lighting. Emissive light is added
// after the vertex light and so shows in the dark, but fog still covers it. Fog grows with depth
// times density: a product of 1 gives 1 - exp(-1), about 0.63, unless uMostFog caps it lower.
const char* const kFragmentShader = R"(#version 330 core
precision highp float;
in vec4 vColor;
in vec3 vLight;
in vec2 vTexCoord;
in float vDepth;
in float vFogDensity;
uniform vec3 uFogColor;
uniform float uMostFog;
uniform vec4 uBaseColor;
uniform bool uHasBaseColorTexture;
uniform sampler2D uBaseColorTexture;
uniform vec3 uEmissive;
uniform bool uHasEmissiveTexture;
uniform sampler2D uEmissiveTexture;
uniform float uAlphaCutoff; // below 0: none
out vec4 fragColor;
// Textures are read in linear light (they are stored as sRGB, so mipmaps average light); the rest of
// the shading works in display values, as the scenes' colours are.
vec3 toDisplay(vec3 linear) {
    return mix(linear * 12.92, 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, linear));
}
vec4 materialColor() {
    vec4 color = vColor * uBaseColor;
    if (uHasBaseColorTexture) {
        vec4 texel = texture(uBaseColorTexture, vTexCoord);
        color *= vec4(toDisplay(texel.rgb), texel.a);
    }
    return color;
}
vec3 materialEmissive() {
    vec3 emissive = uEmissive;
    if (uHasEmissiveTexture) {
        emissive *= toDisplay(texture(uEmissiveTexture, vTexCoord).rgb);
    }
    return emissive;
}
void main() {
    vec4 base = materialColor();
    if (base.a < uAlphaCutoff) {
        discard;
    }
    vec3 lit = base.rgb * vLight + materialEmissive();
    float fog = min(1.0 - exp(-vDepth * vFogDensity), uMostFog);
    fragColor = vec4(mix(lit, uFogColor, fog), base.a);
}
)";

// Must equal the size of uJoints in the vertex shader, which is written there as a plain number.
constexpr int kMaxJoints = 64;

void setVec3(const GlProgram& program, const char* name, Vec3 value) {
    glUniform3f(program.uniform(name), value.x, value.y, value.z);
}

} // namespace

MeshPass::MeshPass(Log& log) : program_("mesh", kVertexShader, kFragmentShader), textures_(log) {
    glGenBuffers(1, &instanceBuffer_);
    // The buffer's name has to exist by now, since GpuMeshes is given it on construction.
    meshes_ = std::make_unique<GpuMeshes>(instanceBuffer_);
    program_.use();
    // glUniform calls act on the program in use, hence use() first. The samplers keep these units
    // for good, and useMaterial must bind the base colour to 0 and the emissive texture to 1 to
    // match.
    glUniform1i(program_.uniform("uBaseColorTexture"), 0);
    glUniform1i(program_.uniform("uEmissiveTexture"), 1);
}

MeshPass::~MeshPass() {
    // Reset by hand because members are destroyed only after this body has run, when the buffer
    // these meshes were given would already be gone.
    meshes_.reset();
    glDeleteBuffers(1, &instanceBuffer_);
}

void MeshPass::draw(const std::vector<MeshBatch>& batches, const glm::mat4& viewProjection, Vec3 eye,
                    Vec3 viewForward) {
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
    // Batches are drawn in the order given; nothing is sorted here. See-through ones belong last:
    // they write no depth, so a solid batch drawn later would paint over them even from behind,
    // and blending stays on once one has enabled it.
    for (const MeshBatch& batch : batches) {
        drawBatch(batch);
    }
    // glClear obeys the depth mask, so leaving it off after a see-through batch would keep the
    // next depth clear from doing anything.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void MeshPass::drawBatch(const MeshBatch& batch) {
    // The camera's view mirrors z (our axes are left-handed), so outward triangles wind clockwise
    // on screen, and a mirrored transform turns that round once more.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glDepthMask(batch.transparent ? GL_FALSE : GL_TRUE);
    if (batch.transparent) {
        glEnable(GL_BLEND);
        // Colour is mixed by the source's alpha, while alpha itself is added up so that an opaque
        // target stays opaque: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors
        // would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const Model::Material* material = batch.material();
    // Culling is on for the whole pass, so a double-sided material lifts it for its own draw
    // alone; the matching test after the draw call must stay in step with this one.
    if (material && material->doubleSided) {
        glDisable(GL_CULL_FACE);
    }
    useMaterial(batch);
    useJoints(batch.joints);
    const GpuMesh& mesh =
        batch.primitive ? meshes_->primitive(*batch.primitive) : meshes_->builtin(batch.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole store for each batch, so the driver need not wait for an earlier draw
    // still reading the old data. The buffer keeps its name, so vertex arrays that refer to it
    // stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
                 batch.instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(mesh.vertexArray);
    // The null pointer is an offset of 0 into the index buffer recorded in the vertex array, so
    // the array must be bound first.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    if (material && material->doubleSided) {
        glEnable(GL_CULL_FACE);
    }
}

// Binds `index`'s texture (a model's) to `unit` and says whether there is one.
bool MeshPass::bindTexture(const Model* model, int index, int unit) {
    // Without a model or with a negative index the name is 0. Binding 0 clears the unit, so no
    // texture of an earlier batch lingers there, and the result tells the shader not to sample.
    const unsigned texture = model && index >= 0 ? textures_.texture(*model, index) : 0;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    return texture != 0;
}

// Every value is set even for a batch without a material, because uniforms would otherwise keep
// those of the batch before. The base colour comes from the batch itself, not from its material.
void MeshPass::useMaterial(const MeshBatch& batch) {
    const Model::Material* material = batch.material();
    const Vec4 base = batch.baseColor;
    glUniform4f(program_.uniform("uBaseColor"), base.r, base.g, base.b, base.a);
    const Vec3 emissive = material ? material->emissive : Vec3(0.0f);
    setVec3(program_, "uEmissive", emissive);
    // Only masked materials cut pixels out. With -1 no ordinary alpha lies below the cut-off, so
    // nothing is discarded.
    glUniform1f(program_.uniform("uAlphaCutoff"),
                material && material->alphaMode == Model::AlphaMode::Mask ? material->alphaCutoff : -1.0f);
    glUniform1i(program_.uniform("uHasBaseColorTexture"),
                bindTexture(batch.model, material ? material->baseColorTexture : -1, 0));
    glUniform1i(program_.uniform("uHasEmissiveTexture"),
                bindTexture(batch.model, material ? material->emissiveTexture : -1, 1));
    // bindTexture leaves its unit active, so unit 0 is selected again for whatever binds a texture
    // next.
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::useJoints(std::span<const glm::mat4> joints) {
    // Set for unskinned batches too, or they would be bent by the joints of the skinned batch
    // before.
    glUniform1i(program_.uniform("uSkinned"), joints.empty() ? 0 : 1);
    if (joints.empty()) {
        return;
    }
    // Each joint as the rows of its affine part: three vec4 columns of a mat3x4.
    const std::size_t count = std::min(joints.size(), static_cast<std::size_t>(kMaxJoints));
    // Twelve floats a joint. Joints past the 64th are left out, as the shader's array has no room
    // for them. The vector is a member so that its memory is reused between batches.
    jointRows_.resize(count * 12);
    for (std::size_t j = 0; j < count; ++j) {
        const glm::mat4& m = joints[j];
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                // glm indexes by column first, so this transposes. The x translation m[3][0] lands
                // at offset 3, the end of the first row; for joint 2, row 1, column 3 the place is
                // 24 + 4 + 3 = 31.
                jointRows_[j * 12 + static_cast<std::size_t>(row * 4 + column)] = m[column][row];
            }
        }
    }
    // The count is in matrices, not floats. GL must not transpose: the rows already lie as the
    // columns that the shader's vector-times-matrix product expects.
    glUniformMatrix3x4fv(program_.uniform("uJoints"), static_cast<GLsizei>(count), GL_FALSE,
                         jointRows_.data());
}

} // namespace engine
