#include "internal/MeshPass.h"

#include "internal/GlTexture.h"
#include "platform/engine/SceneLook.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

namespace engine {

namespace {

// A skinned mesh's bone palette: each joint's matrix as the three rows of an affine transform,
// blended by the vertex's four weights. Still meshes get a program without any of it: the software
// renderer works out both sides of a choice made on a uniform, palette look-ups included.
const char* const kSkinning = R"(
#ifdef SKINNED
layout(location = 12) in vec4 aJoints;
layout(location = 13) in vec4 aWeights;
uniform mat3x4 uJoints[64];
mat3x4 skinRows() {
    return aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
           aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
}
vec3 skinnedPoint(vec3 p) {
    return vec4(p, 1.0) * skinRows();
}
vec3 skinnedDirection(vec3 d) {
    return vec4(d, 0.0) * skinRows();
}
#else
vec3 skinnedPoint(vec3 p) {
    return p;
}
vec3 skinnedDirection(vec3 d) {
    return d;
}
#endif
)";

// A merged mesh's vertices (MeshMerge) carry their material's colour and glow, and whether the
// instance's colour replaces that colour; every other mesh reads the defaults MeshPass sets for
// these two attributes, under which the instance's colour is the colour. A baked primitive's
// vertices (PaletteBake) carry its base texel as that colour and its glow texel where the others
// have their texture coordinate.
const char* const kVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
#ifdef BAKED_TEXELS
layout(location = 11) in vec4 aGlowTexel;
#else
layout(location = 11) in vec2 aTexCoord;
#endif
layout(location = 14) in vec4 aBaseColor;
layout(location = 15) in vec4 aEmissiveTint;
uniform mat4 uViewProjection;
uniform vec4 uBaseColor;
#ifdef CORNER_TEXELS
uniform sampler2D uBaseColorTexture;
uniform sampler2D uEmissiveTexture;
#endif
#ifdef PIXEL_TEXELS
out vec2 vTexCoord;
#endif
void main() {
    vec4 world = iModel * vec4(skinnedPoint(aPosition), 1.0);
    vec4 color = uBaseColor * aBaseColor * mix(vec4(1.0, 1.0, 1.0, iColor.a), iColor, aEmissiveTint.a);
    vec3 emission = iEmission + aEmissiveTint.rgb;
#ifdef CORNER_TEXELS
    color *= textureLod(uBaseColorTexture, aTexCoord, 0.0);
    emission *= textureLod(uEmissiveTexture, aTexCoord, 0.0).rgb;
#endif
#ifdef BAKED_TEXELS
    emission *= aGlowTexel.rgb;
#endif
#ifdef PIXEL_TEXELS
    vTexCoord = aTexCoord;
#endif
    lightVertex(world.xyz, normalize(iNormalMatrix * skinnedDirection(aNormal)), color, emission);
    gl_Position = uViewProjection * world;
}
)";

// A model's material: base colour factor times its texture, an alpha cut-off, and an emissive
// texture over the instance's emission. Texels are display values, as the scenes' colours are
// (see ModelTextures). A material without a texture reads a white one: the software renderer pays
// more for a branch than for a lookup. Where the textures read the same all over each face
// (FaceTexels), the corners read them instead of every pixel; where there are none, nothing does.
const char* const kFragmentMain = R"(
uniform float uAlphaCutoff;
out vec4 fragColor;
#ifndef PIXEL_TEXELS
vec4 baseTexel() {
    return vec4(1.0);
}
vec3 glowTexel() {
    return vec3(1.0);
}
#else
in vec2 vTexCoord;
uniform sampler2D uBaseColorTexture;
uniform sampler2D uEmissiveTexture;
vec4 baseTexel() {
    return texture(uBaseColorTexture, vTexCoord);
}
vec3 glowTexel() {
    return texture(uEmissiveTexture, vTexCoord).rgb;
}
#endif
void main() {
    vec4 lit = lightSurface(baseTexel(), glowTexel());
#ifdef ALPHA_MASK
    if (lit.a < uAlphaCutoff) {
        discard;
    }
#endif
    fragColor = vec4(fogged(lit.rgb), lit.a);
}
)";

const char* const kDepthVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uSunViewProjection;
void main() {
    gl_Position = uSunViewProjection * (iModel * vec4(skinnedPoint(aPosition), 1.0));
}
)";

const char* const kDepthFragment = R"(
void main() {
}
)";

constexpr int kBaseColorUnit = 0;
constexpr int kEmissiveUnit = 2;
static_assert(Lighting::kShadowUnit != kBaseColorUnit && Lighting::kShadowUnit != kEmissiveUnit);
constexpr std::size_t kMaxJoints = 64;

} // namespace

namespace {
std::string skinningFor(bool skinned) {
    return std::string(skinned ? "#define SKINNED\n" : "") + kSkinning;
}

// What each way of reading texels defines in the shaders, and its programs' names.
struct TexelReadsProgram {
    TexelReads reads;
    const char* define;
    const char* name;
};

constexpr TexelReadsProgram kTexelReads[] = {
    {TexelReads::PerPixel, "#define PIXEL_TEXELS\n", "mesh"},
    {TexelReads::PerCorner, "#define CORNER_TEXELS\n", "mesh textured by corner"},
    {TexelReads::Baked, "#define BAKED_TEXELS\n", "mesh with baked texels"},
    {TexelReads::None, "", "untextured mesh"},
};
constexpr std::size_t kTexelReadsCount = std::size(kTexelReads);

std::size_t texelReadsIndex(TexelReads reads) {
    const auto at =
        std::find_if(std::begin(kTexelReads), std::end(kTexelReads),
                     [reads](const TexelReadsProgram& program) { return program.reads == reads; });
    return static_cast<std::size_t>(at - std::begin(kTexelReads));
}

// The index of a lit program in MeshPass::lit_.
std::size_t litIndex(bool skinned, bool alphaMask, TexelReads reads) {
    return ((skinned ? 2u : 0u) + (alphaMask ? 1u : 0u)) * kTexelReadsCount + texelReadsIndex(reads);
}
} // namespace

std::string MeshPass::vertexSource(bool skinned, TexelReads reads) {
    return kTexelReads[texelReadsIndex(reads)].define + Lighting::vertexFunctions() + skinningFor(skinned) +
           kVertexMain;
}

// Only alpha-masked materials get a program that may discard: a shader that can discard is depth
// tested after it has run, so every hidden pixel would be shaded in full.
std::string MeshPass::fragmentSource(bool alphaMask, TexelReads reads) {
    return std::string(alphaMask ? "#define ALPHA_MASK\n" : "") + kTexelReads[texelReadsIndex(reads)].define +
           Lighting::fragmentFunctions() + kFragmentMain;
}

std::string MeshPass::depthVertexSource(bool skinned) {
    return skinningFor(skinned) + kDepthVertexMain;
}

std::string_view MeshPass::depthFragmentSource() {
    return kDepthFragment;
}

MeshPass::MeshPass(Log& log)
    : depthProgram_("shadow depth", depthVertexSource(false), kDepthFragment),
      skinnedDepthProgram_("skinned shadow depth", depthVertexSource(true), kDepthFragment),
      textures_(log, pictures_) {
    static_assert(kLitPrograms == 4 * kTexelReadsCount);
    for (bool skinned : {false, true}) {
        for (bool masked : {false, true}) {
            for (const TexelReadsProgram& reads : kTexelReads) {
                const std::string name =
                    std::string(masked ? "alpha-masked " : "") + (skinned ? "skinned " : "") + reads.name;
                lit_[litIndex(skinned, masked, reads.reads)] = std::make_unique<GlProgram>(
                    name, vertexSource(skinned, reads.reads), fragmentSource(masked, reads.reads));
            }
        }
    }
    glGenBuffers(1, &instanceBuffer_);
    meshes_ = std::make_unique<GpuMeshes>(instanceBuffer_, pictures_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = GlTexture::make({1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, white}, {});
    // What meshes without these attributes read (vertex values outside any vertex array).
    glVertexAttrib4f(GpuMeshes::kBaseColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(GpuMeshes::kEmissiveTint, 0.0f, 0.0f, 0.0f, 1.0f);
    for (const GlProgram* program : litPrograms()) {
        program->use();
        program->set("uBaseColorTexture", kBaseColorUnit);
        program->set("uEmissiveTexture", kEmissiveUnit);
    }
}

MeshPass::~MeshPass() {
    meshes_.reset();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &white_);
}

void MeshPass::draw(const std::vector<MeshBatch>& batches, const MeshView& view, const SceneLook& look,
                    unsigned target, glm::ivec2 targetSize, Shadows shadows, DrawCounts& counts) {
    LightingFrame frame{view.eye, view.viewForward};
    if (shadows == Shadows::Cast && look.shadowStrength > 0.0f) {
        shadows_.aim(look.towardSun(), view.eye, view.viewForward);
        if (drawShadows(batches, counts)) {
            frame.shadowMatrix = shadows_.textureMatrix();
            frame.shadowTexel = ShadowMap::texel();
        }
    }
    beginLit(view, look, frame, target, targetSize);
    const Frustum seen(view.viewProjection);
    // The software renderer sets triangles up on this thread and rasterises them on its own
    // threads only once they are handed over (at a flush, or when the picture is read): handed
    // over in parts, one part is rasterised while the next is being set up, instead of the two
    // cores taking turns.
    std::int64_t sinceHandedOver = 0;
    for (const MeshBatch* batch : nearestFirst(batches, view.eye)) {
        if (batch->lit && gatherSeen(*batch, seen)) {
            if (!batch->transparent) {
                sortNearestFirst(view.eye);
            }
            sinceHandedOver += drawBatch(*batch, counts);
        }
        if (sinceHandedOver >= kTrianglesPerPart) {
            glFlush();
            sinceHandedOver = 0;
        }
    }
    endLit();
}

// One instance of each group, lit: its mesh goes onto the card, its textures are made, and the
// driver makes its program for the state it is drawn in. The first frame that sees the group (the
// play camera after an intro, a house at another detail level) then does not wait for that.
void MeshPass::warmUp(const std::vector<MeshBatch>& batches, const MeshView& view, const SceneLook& look,
                      unsigned target, glm::ivec2 targetSize) {
    beginLit(view, look, LightingFrame{view.eye, view.viewForward}, target, targetSize);
    DrawCounts uncounted;
    for (const MeshBatch& batch : batches) {
        if (batch.lit && !batch.instances.empty()) {
            seen_.assign(1, batch.instances.front());
            drawBatch(batch, uncounted);
        }
    }
    endLit();
}

// Opaque groups by their nearest instance (the middle of its box, so that the ground, which reaches
// the camera's feet, comes after what stands on it), then see-through ones as they come: what is
// near is drawn first, so that the pixels it hides fail the depth test before they are shaded.
std::vector<const MeshBatch*> MeshPass::nearestFirst(const std::vector<MeshBatch>& batches, Vec3 eye) {
    const auto nearestOf = [eye](const MeshBatch& batch) {
        float nearest = std::numeric_limits<float>::max();
        for (const Placement& placement : batch.placements) {
            nearest =
                std::min(nearest, glm::distance2(eye, 0.5f * (placement.bounds.min + placement.bounds.max)));
        }
        return nearest;
    };
    // See-through groups come after the opaque ones already, and keep their order as the last.
    std::vector<std::pair<float, const MeshBatch*>> keyed;
    for (const MeshBatch& batch : batches) {
        keyed.emplace_back(batch.transparent ? std::numeric_limits<float>::max() : nearestOf(batch), &batch);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const MeshBatch*> order;
    for (const auto& [distance, batch] : keyed) {
        order.push_back(batch);
    }
    return order;
}

// The instances gatherSeen kept, nearest first.
void MeshPass::sortNearestFirst(Vec3 eye) {
    std::sort(seen_.begin(), seen_.end(), [eye](const MeshInstance& a, const MeshInstance& b) {
        return glm::distance2(eye, Vec3(a.model[3])) < glm::distance2(eye, Vec3(b.model[3]));
    });
}

void MeshPass::beginLit(const MeshView& view, const SceneLook& look, const LightingFrame& frame,
                        unsigned target, glm::ivec2 targetSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetSize.x, targetSize.y);
    for (const GlProgram* program : litPrograms()) {
        program->use();
        program->set("uViewProjection", view.viewProjection);
        Lighting::apply(*program, look, frame);
    }
    current_ = litPrograms().back();
    shadows_.bindTexture(Lighting::kShadowUnit);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void MeshPass::endLit() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Both faces of open shapes cast, so that they shadow whatever way they wind; a closed one's faces
// turned away from the sun are always behind its others, so they are culled. The offset keeps lit
// faces from shadowing themselves. The still casters' picture is drawn again only when the
// square or what stands still in it has changed, and only in part when the square has moved.
bool MeshPass::drawShadows(const std::vector<MeshBatch>& batches, DrawCounts& counts) {
    const Frustum sunSees(shadows_.sunViewProjection());
    for (const GlProgram* program : {&skinnedDepthProgram_, &depthProgram_}) {
        program->use();
        program->set("uSunViewProjection", shadows_.sunViewProjection());
    }
    current_ = &depthProgram_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    gatherStill(batches, sunSees, stillNow_);
    if (shadows_.stillSquare() != shadows_.square() || !(stillNow_ == stillDrawn_)) {
        if (!redrawInParts(batches, counts)) {
            shadows_.bindForStill();
            drawCasters(batches, sunSees, Motion::Still, counts);
        }
        std::swap(stillDrawn_, stillNow_);
    }
    shadows_.bindForMoving(movingCasters(batches, sunSees));
    const bool movingCastersDrawn = drawCasters(batches, sunSees, Motion::Moving, counts);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return !stillDrawn_.empty() || movingCastersDrawn;
}

// When the square has moved by whole texels (or stayed), the still casters' picture is copied over
// by the move and only the strips it newly covers are drawn, and where still casters have come,
// gone or changed since it was drawn, each part by the casters that can reach it. Returns false
// where the picture must be drawn whole.
bool MeshPass::redrawInParts(const std::vector<MeshBatch>& batches, DrawCounts& counts) {
    const std::optional<ShadowSquare>& shown = shadows_.stillSquare();
    if (!shown) {
        return false;
    }
    const ShadowShift shift = ShadowShift::between(*shown, shadows_.square());
    if (shift.whole) {
        return false;
    }
    const std::optional<std::vector<TexelArea>> changed =
        StillCasters::changed(stillDrawn_, shown->sunViewProjection(), stillNow_,
                              shadows_.sunViewProjection(), shift.kept, ShadowMap::kSize);
    if (!changed) {
        return false;
    }
    shadows_.shiftStill(shift);
    const auto redraw = [&](const TexelArea& part) {
        if (!part.empty()) {
            shadows_.bindForPart(part);
            drawCasters(batches, Frustum(ShadowShift::narrowedTo(shadows_.sunViewProjection(), part)),
                        Motion::Still, counts);
        }
    };
    for (const TexelArea& strip : shift.exposed) {
        redraw(strip);
    }
    for (const TexelArea& part : *changed) {
        redraw(part);
    }
    shadows_.partsDrawn();
    return true;
}

// The sun's view is not mirrored as the camera's is: outward faces wind counter-clockwise in it.
void MeshPass::cullFacesAwayFromTheSun(const MeshBatch& batch) {
    if (!batch.closed) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
}

bool MeshPass::castsShadow(const MeshBatch& batch) {
    return batch.castShadows && !batch.transparent;
}

// Draws the casters that move as asked and that `seen` meets into the picture bound; returns whether
// there were any.
bool MeshPass::drawCasters(const std::vector<MeshBatch>& batches, const Frustum& seen, Motion motion,
                           DrawCounts& counts) {
    bool any = false;
    for (const MeshBatch& batch : batches) {
        if (!castsShadow(batch) || !gatherSeen(batch, seen, motion)) {
            continue;
        }
        const GlProgram& program = batch.joints.empty() ? depthProgram_ : skinnedDepthProgram_;
        cullFacesAwayFromTheSun(batch);
        use(program);
        useJoints(program, batch.joints);
        drawInstances(meshFor(batch), counts);
        any = true;
    }
    return any;
}

// The box around every moving caster the sun sees.
Bounds MeshPass::movingCasters(const std::vector<MeshBatch>& batches, const Frustum& sunSees) {
    Bounds moving;
    for (const MeshBatch& batch : batches) {
        if (!castsShadow(batch)) {
            continue;
        }
        for (const Placement& placement : batch.placements) {
            if (!placement.still && sunSees.intersects(placement.bounds)) {
                moving.add(placement.bounds);
            }
        }
    }
    return moving;
}

// The still casters the sun sees, each by its mesh and place.
void MeshPass::gatherStill(const std::vector<MeshBatch>& batches, const Frustum& sunSees,
                           StillCasters& still) const {
    still.clear();
    for (const MeshBatch& batch : batches) {
        if (!castsShadow(batch)) {
            continue;
        }
        const void* mesh = batch.mergedMesh  ? static_cast<const void*>(batch.mergedMesh)
                           : batch.primitive ? static_cast<const void*>(batch.primitive)
                                             : static_cast<const void*>(&meshes_->builtin(batch.mesh));
        for (std::size_t i = 0; i < batch.instances.size(); ++i) {
            const Placement& placement = batch.placements[i];
            if (placement.still && sunSees.intersects(placement.bounds)) {
                still.add(mesh, batch.instances[i].model, placement.bounds);
            }
        }
    }
    still.sort();
}

std::int64_t MeshPass::drawBatch(const MeshBatch& batch, DrawCounts& counts) {
    // The camera's view mirrors z (our axes are left-handed), so outward triangles wind clockwise
    // on screen, and a mirrored transform turns that round once more.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glDepthMask(batch.transparent ? GL_FALSE : GL_TRUE);
    if (batch.transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const bool bothSides = batch.doubleSided;
    if (bothSides) {
        glDisable(GL_CULL_FACE);
    }
    const Model::Material* material = batch.material();
    const bool masked = material && material->alphaMode == Model::AlphaMode::Mask;
    const bool skinned = !batch.joints.empty();
    const GpuMesh& mesh = meshFor(batch);
    const TexelReads reads = mesh.texelsBaked() ? TexelReads::Baked : batch.texelReads;
    const GlProgram& program = *lit_[litIndex(skinned, masked, reads)];
    use(program);
    useMaterial(batch, program);
    useJoints(program, batch.joints);
    const std::int64_t triangles = drawInstances(mesh, counts);
    if (bothSides) {
        glEnable(GL_CULL_FACE);
    }
    return triangles;
}

// Binds a model's texture to `unit`, or white where there is none (or its picture is broken).
void MeshPass::bindTexture(const Model* model, int index, int unit) {
    const unsigned texture = model && index >= 0 ? textures_.texture(*model, index) : 0;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : white_);
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::useMaterial(const MeshBatch& batch, const GlProgram& program) {
    const Model::Material* material = batch.material();
    const Vec4 base = batch.baseColor;
    program.set("uBaseColor", base);
    program.set("uAlphaCutoff",
                material && material->alphaMode == Model::AlphaMode::Mask ? material->alphaCutoff : -1.0f);
    bindTexture(batch.model, material ? material->baseColorTexture : -1, kBaseColorUnit);
    bindTexture(batch.model, material ? material->emissiveTexture : -1, kEmissiveUnit);
}

std::array<const GlProgram*, MeshPass::kLitPrograms> MeshPass::litPrograms() const {
    std::array<const GlProgram*, kLitPrograms> programs{};
    for (std::size_t i = 0; i < kLitPrograms; ++i) {
        programs[i] = lit_[i].get();
    }
    return programs;
}

void MeshPass::use(const GlProgram& program) {
    if (&program != current_) {
        program.use();
        current_ = &program;
    }
}

void MeshPass::useJoints(const GlProgram& program, std::span<const glm::mat4> joints) {
    if (joints.empty()) {
        return;
    }
    // Each joint as the rows of its affine part: the three vec4 columns of a mat3x4.
    const std::size_t count = std::min(joints.size(), kMaxJoints);
    jointRows_.resize(count * 12);
    for (std::size_t j = 0; j < count; ++j) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                jointRows_[j * 12 + static_cast<std::size_t>(row * 4 + column)] = joints[j][column][row];
            }
        }
    }
    glUniformMatrix3x4fv(program.uniform("uJoints"), static_cast<GLsizei>(count), GL_FALSE,
                         jointRows_.data());
}

bool MeshPass::gatherSeen(const MeshBatch& batch, const Frustum& seen, Motion motion) {
    seen_.clear();
    for (std::size_t i = 0; i < batch.instances.size(); ++i) {
        const Placement& placement = batch.placements[i];
        const bool wanted = motion == Motion::Any || placement.still == (motion == Motion::Still);
        if (wanted && seen.intersects(placement.bounds)) {
            seen_.push_back(batch.instances[i]);
        }
    }
    return !seen_.empty();
}

const GpuMesh& MeshPass::meshFor(const MeshBatch& batch) {
    return batch.mergedMesh  ? meshes_->merged(*batch.model, *batch.mergedMesh, batch.tintKey)
           : batch.primitive ? meshes_->primitive(*batch.model, *batch.primitive)
                             : meshes_->builtin(batch.mesh);
}

// Draws the instances gatherSeen kept.
std::int64_t MeshPass::drawInstances(const GpuMesh& mesh, DrawCounts& counts) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(seen_.size() * sizeof(MeshInstance)), seen_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(mesh.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(seen_.size()));
    const std::int64_t triangles =
        static_cast<std::int64_t>(mesh.indexCount / 3) * static_cast<std::int64_t>(seen_.size());
    counts.add(triangles);
    return triangles;
}

} // namespace engine
