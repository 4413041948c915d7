#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values are derived
// on demand from the parent chain. The hierarchy itself (who owns whom) lives in SceneObject; the
// transform offers the usual views of it.

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform : public Referable {
public:
    explicit Transform(SceneObject& owner);
    ~Transform() override;

    SceneObject& object() const { return owner_; }

    // Hierarchy.
    Transform* parent() const;
    std::size_t childCount() const;
    Transform& child(std::size_t index) const;
    // Finds a descendant by a slash-separated path of names ("Screens/Main/Play").
    Transform* find(std::string_view path) const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    bool isChildOf(const Transform& ancestor) const;

    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }

    // World pose.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // Directions are rotated only.
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    // Turns position and orientation about a world axis through a world point.
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Points the forward axis at a world point, keeping worldUp as the up hint.
    void lookAt(const Vec3& worldPoint, const Vec3& worldUp = math::kUp);
    void lookAt(const Transform& target, const Vec3& worldUp = math::kUp) {
        lookAt(target.position(), worldUp);
    }

private:
    SceneObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = math::identity();
    Vec3 localScale_{1.0f};
};

} // namespace engine
