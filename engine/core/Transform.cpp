/*
 * Keeps a tree of local poses and works out world matrices from it on demand. Setters store local
 * values and mark the subtree stale; the matrix getters rebuild a cached matrix at the next read,
 * asking the parent for its own first. World-space setters turn their input into local values
 * through the parent and then take the same route. Reparenting and sibling moves edit the parent's
 * child list, or the scene's root list when there is no parent, and report the change to the
 * scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Walks the whole subtree even where it is already stale: version has to rise on each change, not
// just on the first one since the last read.
void Transform::MarkDirty() {
    worldDirty = true;
    inverseDirty = true;
    ++version;
    for (Transform* child : children) child->MarkDirty();
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty) {
        if (localDirty) {
            // Scale applies first, then rotation, then translation: with no rotation, scale 2 and
            // position (1, 0, 0), the local point (1, 0, 0) lands on (3, 0, 0).
            localMatrix = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1.0f), localScale);
            localDirty = false;
        }
        world = parent ? parent->LocalToWorldMatrix() * localMatrix : localMatrix;
        worldDirty = false;
    }
    return world;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    // Bodies written back under one parent (an enemy group) all undo its matrix.
    if (inverseDirty) {
        worldInverse = glm::inverse(LocalToWorldMatrix());
        inverseDirty = false;
    }
    return worldInverse;
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    LocalChanged();
}
void Transform::SetLocalRotation(const glm::quat& value) {
    // The matrix and the quaternion products expect unit length; any other length would leak into
    // the matrix as extra scale.
    localRotation = glm::normalize(value);
    LocalChanged();
}
void Transform::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    LocalChanged();
}

glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation;
    // Ancestors multiply from the left, nearest first. The quaternions are used because the world
    // matrix has scale mixed into its axes.
    for (Transform* p = parent; p; p = p->parent) q = p->localRotation * q;
    return q;
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale;
    // A plain product per axis that ignores rotation: under a parent scaled (2, 1, 1), a child
    // turned 90 degrees about Z still reports (2, 1, 1), though the stretch runs along its own Y.
    for (Transform* p = parent; p; p = p->parent) s *= p->localScale;
    return s;
}

glm::vec3 Transform::LocalPositionOf(const glm::vec3& worldPosition) const {
    return parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(worldPosition, 1.0f)) : worldPosition;
}

glm::quat Transform::LocalRotationOf(const glm::quat& worldRotation) const {
    return glm::normalize(parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation);
}

void Transform::SetPosition(const glm::vec3& value) {
    localPosition = LocalPositionOf(value);
    LocalChanged();
}

void Transform::SetRotation(const glm::quat& value) {
    localRotation = LocalRotationOf(value);
    LocalChanged();
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // Neither local value depends on the other, so the subtree is marked once, not twice.
    localPosition = LocalPositionOf(position);
    localRotation = LocalRotationOf(rotation);
    LocalChanged();
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled: Translate({0, 0, 1}) moves one world unit along
    // Forward whatever the scale.
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat r(glm::radians(eulerDegrees));
    // A factor on the left turns about the world axes, one on the right about the transform's own.
    if (worldSpace) SetRotation(r * Rotation());
    else SetLocalRotation(localRotation * r);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    // A target closer than 1e-6 units gives no usable direction to normalize, so the rotation
    // stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // Forward is +Z, as in the editor the levels were made in.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Each path part is matched against direct children only. Siblings may share a name: if "A/B"
    // finds no B under the first A, the next A is tried.
    for (Transform* child : children) {
        if (child->GetGameObject().Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent ? parent->children : GetGameObject().GetScene().RootTransforms();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : GetGameObject().GetScene().roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // Clamped after the erase, so the top index is the number of other siblings: among four, index
    // 9 becomes 3 and this one goes last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    GetGameObject().GetScene().StructureChanged();
}

void Transform::SetAsLastSibling() {
    const auto& siblings = parent ? parent->children : GetGameObject().GetScene().RootTransforms();
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse itself as a parent.
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

void Transform::DetachFromParent() {
    auto& siblings = parent ? parent->children : GetGameObject().GetScene().roots;
    // Leaves the transform in neither a child list nor the root list, so SetParent must add it to
    // one straight afterwards.
    std::erase(siblings, this);
    parent = nullptr;
    GetGameObject().GetScene().StructureChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read before detaching, because it depends on the old chain of parents.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    parent = newParent;
    (parent ? parent->children : GetGameObject().GetScene().roots).push_back(this);
    GetGameObject().GetScene().StructureChanged();
    if (worldPositionStays) {
        localPosition = LocalPositionOf(worldPos);
        localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRot) : worldRot;
        localScale = parent ? worldScale / glm::max(parent->LossyScale(), glm::vec3(1e-6f)) : worldScale;
    }
    // Needed even when the local values are kept: the new parent alone makes the world matrices
    // below stale.
    LocalChanged();
    GetGameObject().UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

}  // namespace engine
