#pragma once
// What the scene asks to be drawn this frame: every enabled MeshRenderer on an active object, with
// its world matrix and colour, grouped so that each group is one instanced draw. Opaque groups come
// first, then see-through ones (colour alpha below 1), which are drawn blended over them; an alpha
// of 0 is not drawn at all.
//
// A transform with a negative determinant (a mirroring scale) turns its shape inside out, so its
// triangles wind the other way round: such instances get groups of their own. A mesh name the
// renderer does not know is drawn as a box and reported once in the log. The meshes under a
// ModelPreview's model are left out of the scene: the canvas draws them in its own order.
//
// A model's mesh or primitive that is closed (ClosedSurface) is drawn single-sided whatever its
// material says. A ModelRenderer adds, for each mesh node of its posed part, one instance of the mesh's plain
// primitives joined into one (MeshMerge) and one of each other primitive: still models group like
// shapes (every house of a street in one draw), a skinned mesh is a group of its own with its joint
// palette. A primitive is see-through when its material blends or
// the renderer's colour is not opaque; it glows with its material's emission and the renderer's.
// A model with simpler versions of its nodes is drawn at the detail level its size on screen asks
// for (DetailChoice); its shadow is cast from the next simpler level.

#include "internal/Bounds.h"
#include "internal/DetailChoice.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/model/Model.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;
class MeshRenderer;
class ModelPose;
class ModelPreview;
class ModelRenderer;
class Scene;
class SceneManager;
class Transform;

struct MeshInstance {
    glm::mat4 model;
    glm::mat3 normalMatrix;
    Vec4 color;
    Vec3 emission; // the surface's own light, added after lighting
};

// Where an instance is in the world, and whether it has stood still for a while (its shadow can be
// kept from frame to frame).
struct Placement {
    Bounds bounds;
    bool still = false;
};

// Where a mesh group's textures are read: once a pixel; once a corner, where they read the same
// all over each face (FaceTexels); once at upload, carried in the vertices (PaletteBake: the mesh
// pass draws a primitive so where its upload could bake it); or nowhere, where it has none (a white
// texel changes nothing).
enum class TexelReads { PerPixel, PerCorner, Baked, None };

struct MeshBatch {
    std::string mesh; // one of BuiltinMeshes::kNames; empty for a model's primitive
    bool mirrored = false;
    bool transparent = false;
    bool castShadows = true;
    std::vector<MeshInstance> instances;
    std::vector<Placement> placements; // each instance's, for leaving out what a pass does not see
    const Model* model = nullptr;
    const Model::Primitive* primitive = nullptr;
    // Or the plain primitives of this mesh, joined (MeshMerge), tinted where `tintKey` says.
    const Model::Mesh* mergedMesh = nullptr;
    std::string tintKey{};
    bool doubleSided = false; // drawn without culling back faces
    bool closed = false;      // the skin of solids (ClosedSurface): its back faces are hidden from any side
    TexelReads texelReads = TexelReads::None;
    // Its material's base colour, or white where the renderer's colour (the instance's) replaces it.
    Vec4 baseColor{1.0f};
    std::span<const glm::mat4> joints{}; // a skinned primitive's palette (one instance)
    bool lit = true;                     // false: only its shadow is drawn (a simpler version's)

    const Model::Material* material() const;
    void add(const MeshInstance& instance, const Placement& placement);
};

class SceneDrawList {
public:
    static constexpr const char* kFallbackMesh = "box";
    // Frames a renderer's place must stay the same after it moved before it counts as still again
    // (one never seen moving counts as still at once); an animated or skinned model never does.
    static constexpr int kStillFrames = 30;

    // Everything but the meshes under a ModelPreview's model, which canvases draw in their order;
    // models at the detail their size seen through `sizes` asks for.
    const std::vector<MeshBatch>& build(const SceneManager& scenes, Log& log, const DetailChoice& sizes = {});
    // Only the meshes under `root`, at full detail.
    const std::vector<MeshBatch>& buildUnder(const SceneManager& scenes, const Transform& root, Log& log);
    // Everything enabled, previews' models too, each model at every detail level it has: what the
    // scene may draw as its camera moves (MeshPass::warmUp). Nothing is counted as still.
    const std::vector<MeshBatch>& buildEveryDetail(const SceneManager& scenes, Log& log);

private:
    template <class Keep>
    const std::vector<MeshBatch>& buildKeeping(const SceneManager& scenes, Log& log, Keep keep,
                                               const DetailChoice& sizes);
    // Every ModelPreview, on or off.
    const std::vector<Ref<ModelPreview>>& previews(const SceneManager& scenes);
    // Whether the renderer has stood still since it was first seen, or for kStillFrames scene
    // builds since it last moved, this one counted; a model moves when its pose does, too.
    bool stoodStill(const MeshRenderer& renderer, const glm::mat4& world,
                    std::span<const glm::mat4> pose = {});
    static bool under(const Transform& transform, const Transform& root);
    std::string drawnMesh(const std::string& requested, const std::string& objectPath, Log& log);
    MeshBatch& batchFor(const MeshBatch& kind);
    // At the detail its size seen through `sizes` asks for.
    void addModel(ModelRenderer& renderer, const glm::mat4& world, const DetailChoice& sizes);
    enum class Passes { Both, Lit, Shadow };
    void addModelAt(const ModelRenderer& renderer, const ModelPose& pose, const glm::mat4& world, int level,
                    Passes passes, bool still);
    // The level its size asks for, kept from frame to frame for the choice's hysteresis.
    int detailLevel(const ModelRenderer& renderer, const ModelPose& pose, const glm::mat4& world,
                    const DetailChoice& sizes);
    // Where the node's mesh is in the world; a skinned one's rest box where the model stands.
    struct Placed {
        Bounds bounds;
        bool skinned = false;
    };
    Placed meshNodeBounds(const ModelPose& pose, int node, const glm::mat4& world);
    void addInstance(const MeshBatch& kind, const MeshInstance& instance, const Bounds& local, bool still);
    // The box around a model's mesh or primitive, and whether it is closed (ClosedSurface), so that
    // its back faces need not be drawn; worked out once (models do not change).
    struct Shape {
        Bounds bounds;
        bool closed = false;
        bool sameTexelsOverEachFace = true; // FaceTexels
    };
    // The plain primitives of a mesh (MeshMerge::mergedPrimitives) and their shape together.
    struct Merged {
        std::vector<const Model::Primitive*> primitives;
        Shape shape;
    };
    const Merged& plainPrimitives(const Model& model, const Model::Mesh& mesh);
    const Bounds& builtinBounds(const std::string& mesh);
    const Shape& primitiveShape(const Model::Primitive& primitive);

    std::vector<MeshBatch> batches_;
    struct PreviewsFound {
        std::uint64_t componentsMade = 0;
        std::vector<Scene*> scenes;
    };
    std::optional<PreviewsFound> previewsFound_; // when previews_ was looked for
    std::vector<Ref<ModelPreview>> previews_;
    std::set<std::string, std::less<>> reportedUnknown_;
    std::map<const Model::Mesh*, Merged> merged_;
    std::map<std::string, Bounds, std::less<>> builtinBounds_;
    std::map<const Model::Primitive*, Shape> primitiveShapes_;
    struct Motion {
        glm::mat4 world;
        std::vector<glm::mat4> pose; // a model's node matrices
        int stillFrames = 0;
        std::uint64_t seenInBuild = 0;
        int detail = 0; // the detail level it was drawn at
    };
    std::unordered_map<const MeshRenderer*, Motion> motion_;
    std::uint64_t builds_ = 0; // scene builds so far (previews not counted)
    bool tracking_ = false;    // whether this build follows renderers' motion
    bool everyDetail_ = false; // whether this build adds every detail level of each model
};

} // namespace engine
