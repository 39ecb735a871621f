#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent; every GameObject has one.
class Transform : public Component {
public:
    Transform() = default;

    Transform* Parent() const { return parent; }
    // worldPositionStays keeps the world pose, as a reparent in the editor does.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // A descendant by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& Root();

    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    const glm::mat4& LocalToWorldMatrix() const;
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

    // Bumped on every change of this transform or an ancestor, so that physics and rendering can
    // tell a moved object cheaply.
    unsigned Version() const { return version; }

    // Whether this is a RectTransform: the UI asks it of every transform each frame, which a
    // dynamic_cast makes costly.
    bool IsRectTransform() const { return isRect; }

protected:
    struct RectTag {};
    explicit Transform(RectTag) : isRect(true) {}
    // The world matrices of this transform and those below are stale; bumps their versions.
    void MarkDirty();

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // This transform's own position, rotation or scale changed.
    void LocalChanged() {
        localDirty = true;
        MarkDirty();
    }
    // The local values that put this transform at a world position or rotation under its parent.
    glm::vec3 LocalPositionOf(const glm::vec3& worldPosition) const;
    glm::quat LocalRotationOf(const glm::quat& worldRotation) const;

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // The local matrix is kept apart from the world one: an ancestor's move leaves it as it was.
    mutable glm::mat4 localMatrix{1.0f};
    mutable glm::mat4 world{1.0f};
    mutable glm::mat4 worldInverse{1.0f};
    mutable bool localDirty = true;
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
    unsigned version = 0;
    bool isRect = false;
};

}  // namespace engine

#include "engine/core/HierarchyTemplates.h"
