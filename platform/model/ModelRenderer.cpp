/*
 * Reads and writes a model renderer's fields and supplies the pose it is drawn with. The material
 * in use can select a costume, which replaces the model, so everything about the pose goes through
 * shownModel(). pose() compares the model, root node and animator revisions with those of the last
 * pose, and rebuilds only when one differs. A rebuild starts from rest and lays down the
 * animators' layers in order.
 */
#include "platform/model/ModelRenderer.h"

#include "platform/engine/Log.h"

#include <algorithm>

namespace engine {

void FieldTraits<ModelRenderer::NodeName>::read(const Json& value, ModelRenderer::NodeName& out,
                                                FieldReader& reader) {
    // Null stands for the whole model, so no check against a model is put off.
    if (value.is_null()) {
        out.name.clear();
        return;
    }
    if (!value.is_string()) {
        reader.fail("expected the name of a node of the model, got " + describeJsonType(value));
    }
    out.name = value.get<std::string>();
    // The check is deferred because the model may not have been read yet. The lambda keeps
    // references to out and reader, so both must stay in place until it runs. It also counts on
    // fail() not returning, since the model is dereferenced right after the null test.
    reader.defer([&out, &reader] {
        const Model* model = out.model ? out.model->model.get() : nullptr;
        if (!model) {
            reader.fail("a node is picked from a model: name the \"model\" file too");
        }
        if (model->findNode(out.name) < 0) {
            std::string names;
            for (const Model::Node& node : model->nodes) {
                names += (names.empty() ? "" : ", ") + ("\"" + node.name + "\"");
            }
            reader.fail(out.model->path + " has no node named \"" + out.name + "\" (its nodes: " + names +
                        ")");
        }
    });
}

Json FieldTraits<ModelRenderer::NodeName>::write(const ModelRenderer::NodeName& value) {
    return value.name.empty() ? Json(nullptr) : Json(value.name);
}

void FieldTraits<std::vector<ModelRenderer::Costume>>::read(const Json& value,
                                                            std::vector<ModelRenderer::Costume>& out,
                                                            FieldReader& reader) {
    if (!value.is_object()) {
        reader.fail("expected {\"material name\": \"model file\", ...}, got " + describeJsonType(value));
    }
    out.clear();
    // Reserving the full size means emplace_back does not reallocate, so the costume addresses
    // given to the reader hold throughout the loop.
    out.reserve(value.size());
    for (const auto& [material, file] : value.items()) {
        ModelRenderer::Costume& costume = out.emplace_back();
        costume.material = material;
        FieldTraits<ModelAsset>::read(file, costume.model, reader);
    }
}

Json FieldTraits<std::vector<ModelRenderer::Costume>>::write(
    const std::vector<ModelRenderer::Costume>& value) {
    Json out = Json::object();
    for (const ModelRenderer::Costume& costume : value) {
        out[costume.material] = FieldTraits<ModelAsset>::write(costume.model);
    }
    return out;
}

void ModelRenderer::describe(TypeBuilder<ModelRenderer>& type) {
    SE_FIELD(type, model);
    SE_FIELD(type, node);
    SE_FIELD(type, animators);
    SE_FIELD(type, tinted);
    SE_FIELD(type, costumes);
    SE_FIELD(type, material);
    SE_FIELD(type, castShadows);
}

bool ModelRenderer::isTinted(const std::string& materialName) const {
    return std::find(tinted.begin(), tinted.end(), materialName) != tinted.end();
}

// The first costume that matches the current material and has a model wins. One without a loaded
// model is passed over, which leaves the base model as the fallback.
const ModelAsset& ModelRenderer::shownModel() const {
    for (const Costume& costume : costumes) {
        if (costume.material == material.name && costume.model.model) {
            return costume.model;
        }
    }
    return model;
}

bool ModelRenderer::poseIsCurrent() const {
    const Model* shown = shownModel().model.get();
    // The order of these tests matters: a pose's model is never null, so a null shown model ends
    // the test here, before findNode is called on it.
    if (!pose_ || &pose_->model() != shown ||
        pose_->root() != (node.name.empty() ? -1 : shown->findNode(node.name)) ||
        posedRevisions_.size() != animators.size()) {
        return false;
    }
    for (std::size_t i = 0; i < animators.size(); ++i) {
        // An empty animator slot counts as revision 0, matching what pose() records for it.
        if (posedRevisions_[i] != (animators[i] ? animators[i]->revision() : 0)) {
            return false;
        }
    }
    return true;
}

const ModelPose* ModelRenderer::pose() {
    const std::shared_ptr<const Model>& shown = shownModel().model;
    if (!shown) {
        return nullptr;
    }
    if (poseIsCurrent()) {
        return &*pose_;
    }
    const int root = node.name.empty() ? -1 : shown->findNode(node.name);
    if (!pose_ || &pose_->model() != shown.get() || pose_->root() != root) {
        // The pose is built anew only for another model or root; an animator change reuses its
        // buffers. Building anew ends the life of the pose that earlier pointers from pose() refer
        // to.
        pose_.emplace(shown, root);
    }
    // Layers blend over whatever the locals hold, so without this reset the last pose would show
    // through wherever weights fall below 1 or no clip moves a node.
    pose_->setRest();
    std::vector<std::string_view> missing;
    posedRevisions_.clear();
    for (const Ref<Animator>& animator : animators) {
        posedRevisions_.push_back(animator ? animator->revision() : 0);
        if (!animator) {
            continue;
        }
        // Later layers, and later animators in the list, are laid over the earlier ones.
        for (std::size_t layer = 0; layer < animator->layerCount(); ++layer) {
            plays_.clear();
            animator->collectPlays(layer, plays_);
            pose_->applyLayer(plays_, missing);
        }
    }
    pose_->finish();
    warnMissing(missing);
    return &*pose_;
}

void ModelRenderer::warnMissing(const std::vector<std::string_view>& clips) {
    for (std::string_view clip : clips) {
        // The insert succeeds only for a name not yet in warned_, so a clip missing from several
        // layers or on every rebuild is not logged again.
        if (warned_.insert(std::string(clip)).second && attached()) {
            log().warning("ModelRenderer on \"" + object().path() + "\": " + shownModel().path +
                          " has no clip \"" + std::string(clip) +
                          "\" that its animators name; that part of the pose stays as it is");
        }
    }
}

} // namespace engine
