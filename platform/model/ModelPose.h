#pragma once
// A pose of one model, or of one node of it and what hangs below: every node's local transform,
// and from them the nodes' matrices and each skin's joint palette.
//
// Layers of clips are laid over the rest pose in order. Within a layer, each node's translation,
// rotation and scale become the weighted blend of the clips that move it; a total weight of 1
// replaces the pose beneath, less lets it show through (the end of a cross-fade into a state with no
// clip). Nodes that no clip of the layer moves keep the pose beneath, so a clip of the arms alone
// plays over a walk.
//
// Matrices are in the posed part's own space: the root node's rest place in the file is taken
// away, so the part stands at its object's origin (moving the root node in a clip still shows).
//
// Simpler versions of a node for things seen from afar: siblings of node `N` named `N.lod1` and
// `N.lod2` (at N's place, turned as N is; a skinned one uses N's skin). Detail level k draws each
// node's version k, or the nearest finer one it has; simpler versions are never drawn otherwise.
// Their matrices place them where N stands, wherever they were put in the file.

#include "platform/animation/ClipPlay.h"
#include "platform/model/Model.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ModelPose {
public:
    struct NodeTransform {
        Vec3 translation{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };

    // `root` -1 poses the whole model.
    ModelPose(std::shared_ptr<const Model> model, int root);

    const Model& model() const { return *model_; }
    int root() const { return root_; }
    static constexpr int kDetailLevels = 3;
    // The nodes that draw a mesh, in the posed part, at detail level `level` (0 the finest).
    const std::vector<int>& meshNodes(int level = 0) const {
        return meshNodes_[static_cast<std::size_t>(level)];
    }
    // 1 when no node of the posed part has a simpler version, else up to kDetailLevels.
    int detailLevels() const { return detailLevels_; }

    void setRest();
    // Lays one layer's clips over the pose; the names of clips named in a controller that the model
    // lacks go to `missing`.
    void applyLayer(std::span<const ClipPlay> plays, std::vector<std::string_view>& missing);
    // Works out the matrices and palettes from the local transforms.
    void finish();

    const NodeTransform& local(int node) const { return locals_[static_cast<std::size_t>(node)]; }
    // The node's matrix in the posed part's space.
    const glm::mat4& matrix(int node) const { return matrices_[static_cast<std::size_t>(node)]; }
    // Every node's matrix, in the order of the model's nodes (the joints' palettes follow from them).
    std::span<const glm::mat4> matrices() const { return matrices_; }
    // One matrix per joint of the skin: from the mesh's bind space to the posed part's space.
    std::span<const glm::mat4> joints(int skin) const { return palettes_[static_cast<std::size_t>(skin)]; }

private:
    struct Blend {
        Vec3 translation{0.0f};
        Vec4 rotation{0.0f};
        Vec3 scale{0.0f};
        float translationWeight = 0.0f;
        float rotationWeight = 0.0f;
        float scaleWeight = 0.0f;
    };

    void collectMeshNodes(int node, int level);
    // The node's version at `level`: itself, or its simpler sibling placed where it stands.
    int version(int node, int level);
    bool isSimplerVersion(int node) const;
    int sibling(int node, const std::string& name) const;
    glm::mat4 restWorldMatrix(int node) const;
    void markPlacedBy(int node, int unplace);
    void addClip(const ModelClip& clip, const ClipPlay& play);
    glm::mat4 worldMatrix(int node, std::vector<bool>& done);

    std::shared_ptr<const Model> model_;
    int root_;
    // What takes each node from the file's space to the posed part's: unplaces_[placedBy_[node]].
    std::vector<glm::mat4> unplaces_{glm::mat4(1.0f)};
    std::vector<int> placedBy_;
    std::vector<std::vector<int>> meshNodes_;
    int detailLevels_ = 1;
    std::vector<NodeTransform> locals_;
    std::vector<Blend> blends_;
    std::vector<glm::mat4> world_;
    std::vector<glm::mat4> matrices_;
    std::vector<std::vector<glm::mat4>> palettes_;
};

} // namespace engine
