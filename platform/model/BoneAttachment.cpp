/*
 * Keeps an object on a named node of a posed model, and checks that name while the scene loads.
 * Reading stores the name and puts the check off by two rounds of deferred work, because it goes
 * through the renderer reference that is resolved in between. follow looks the name up again at
 * each call and turns the node's pose matrix into a world position and rotation.
 */
#include "platform/model/BoneAttachment.h"

namespace engine {

void FieldTraits<BoneAttachment::BoneName>::read(const Json& value, BoneAttachment::BoneName& out,
                                                 FieldReader& reader) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        reader.fail("expected the name of a bone (a node) of the model, got " + describeJsonType(value));
    }
    out.name = value.get<std::string>();
    // The renderer's reference is filled in by work deferred like this; what this defers runs after it.
    reader.defer([&out, &reader] {
        // Both lambdas hold out and reader by reference, so the component and the reader must stay
        // in place until the inner one has run.
        reader.defer([&out, &reader] {
            const ModelRenderer* renderer = out.renderer ? out.renderer->get() : nullptr;
            if (!renderer || !renderer->model.model) {
                reader.fail(
                    "a bone is found on a model: name the object whose ModelRenderer has it (\"model\")");
            }
            if (renderer->model.model->findNode(out.name) < 0) {
                reader.fail(renderer->model.path + " has no bone or node named \"" + out.name + "\"");
            }
        });
    });
}

Json FieldTraits<BoneAttachment::BoneName>::write(const BoneAttachment::BoneName& value) {
    return value.name;
}

void BoneAttachment::describe(TypeBuilder<BoneAttachment>& type) {
    SE_FIELD(type, model);
    SE_FIELD(type, bone);
    SE_OP(type, follow);
}

void BoneAttachment::follow() {
    ModelRenderer* renderer = model.get();
    const ModelPose* pose = renderer ? renderer->pose() : nullptr;
    if (!pose) {
        return;
    }
    const int node = pose->model().findNode(bone.name);
    if (node < 0) {
        return;
    }
    const glm::mat4 world = renderer->transform().localToWorldMatrix() * pose->matrix(node);
    // quat_cast needs a pure rotation, so each axis column loses its scale first: (0, 2, 0)
    // becomes (0, 1, 0).
    const glm::mat3 turn(glm::normalize(Vec3(world[0])), glm::normalize(Vec3(world[1])),
                         glm::normalize(Vec3(world[2])));
    transform().setPositionAndRotation(Vec3(world[3]), glm::normalize(glm::quat_cast(turn)));
}

} // namespace engine
