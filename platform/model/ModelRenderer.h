#pragma once
// Draws a model file, or one node of it with what hangs below, at its object (see
// platform/model/README.md for the files and the scene fields). It is a MeshRenderer, so code that
// sets a renderer's material (costumes) works on it: the material's colour replaces the base colour
// of the model's materials named in `tinted`, and an alpha of 0 hides it.
//
// The animators listed pose it, later ones over earlier ones. The pose is worked out only when
// asked for (by the window's renderer, or by a BoneAttachment), at most once per update of the
// animators, so headless runs pose nothing that no one reads.

#include "platform/animation/Animator.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/model/ModelAsset.h"
#include "platform/model/ModelPose.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ModelRenderer : public MeshRenderer {
public:
    // The "node" field: a node's name, checked against the same renderer's model once the scene's
    // fields are read.
    struct NodeName {
        std::string name; // empty: the whole model
        const ModelAsset* model = nullptr;
    };

    static void describe(TypeBuilder<ModelRenderer>& type);

    ModelRenderer() { node.model = &model; }
    ModelRenderer(const ModelRenderer&) = delete;
    ModelRenderer& operator=(const ModelRenderer&) = delete;

    // A whole outfit: while the material has this name, this model is shown instead of `model`.
    struct Costume {
        std::string material;
        ModelAsset model;
    };

    ModelAsset model;
    NodeName node;
    std::vector<Ref<Animator>> animators;
    std::vector<std::string> tinted;
    std::vector<Costume> costumes;

    // The model drawn and posed now: the costume's of the material's name, else `model`.
    const ModelAsset& shownModel() const;
    // Null while no model is set.
    const ModelPose* pose();
    bool isTinted(const std::string& materialName) const;

private:
    bool poseIsCurrent() const;
    void warnMissing(const std::vector<std::string_view>& clips);

    std::optional<ModelPose> pose_;
    std::vector<std::uint64_t> posedRevisions_; // of each animator, when the pose was worked out
    std::vector<ClipPlay> plays_;
    std::set<std::string, std::less<>> warned_;
};

template <> struct FieldTraits<ModelRenderer::NodeName> {
    static void read(const Json& value, ModelRenderer::NodeName& out, FieldReader& reader);
    static Json write(const ModelRenderer::NodeName& value);
};

// {"material name": "model file", ...}
template <> struct FieldTraits<std::vector<ModelRenderer::Costume>> {
    static void read(const Json& value, std::vector<ModelRenderer::Costume>& out, FieldReader& reader);
    static Json write(const std::vector<ModelRenderer::Costume>& value);
};

} // namespace engine
