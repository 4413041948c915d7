#pragma once
// Hangs its object on a bone (any node) of a model: each frame, after the animators, the object takes
// the bone's world position and rotation; its own scale stays, and its children keep their offsets
// from it (the sack in Santa's hand, a hat on a head). Asking for the bone is what poses the model,
// also in headless runs, so only models with something hung on them are posed there.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/model/ModelRenderer.h"

#include <string>

namespace engine {

class BoneAttachment : public Component {
public:
    // The "bone" field: a node's name, checked against the model of the renderer named in "model"
    // once the scene's references are resolved.
    struct BoneName {
        std::string name;
        const Ref<ModelRenderer>* renderer = nullptr;
    };

    static void describe(TypeBuilder<BoneAttachment>& type);

    BoneAttachment() { bone.renderer = &model; }
    BoneAttachment(const BoneAttachment&) = delete;
    BoneAttachment& operator=(const BoneAttachment&) = delete;

    Ref<ModelRenderer> model;
    BoneName bone;

    // Moves the object onto the bone as the model is posed now.
    void follow();

protected:
    void onLateFrame() override { follow(); }
};

template <> struct FieldTraits<BoneAttachment::BoneName> {
    static void read(const Json& value, BoneAttachment::BoneName& out, FieldReader& reader);
    static Json write(const BoneAttachment::BoneName& value);
};

} // namespace engine
