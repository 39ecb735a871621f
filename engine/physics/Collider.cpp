/*
 * Ties a collider's enabled life to the physics world and derives the shape's pose and world box
 * from the transform. Joining goes through the active world, while leaving goes through the
 * collider's own `world` pointer, which is null when there is nothing to leave.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Collider::~Collider() {
    if (world) world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (auto* active = detail::PhysicsWorld::Active()) active->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world) world->RemoveCollider(*this);
}

void Collider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

// Only marks the entry; a collider without one has nothing to refresh.
void Collider::ShapeChanged() {
    if (entry) entry->shapeDirty = true;
}

// The centre is scaled before it is turned: centre (1,0,0), scale 2 and a quarter turn about z
// give an offset of (0,2,0).
glm::vec3 Collider::ShapePosition() const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * (center * t.LossyScale());
}

glm::quat Collider::ShapeRotation() const { return GetTransform().Rotation(); }

engine::Bounds Collider::Bounds() const {
    if (!IsActiveAndEnabled()) return {};
    const Transform& t = GetTransform();
    return {ShapePosition(), ScaledShape(t.LossyScale()).RotatedExtents(t.Rotation())};
}

// A placed entry answers from the world's own record, where no body means static; before that the
// answer comes from a search up the hierarchy.
Rigidbody* Collider::AttachedRigidbody() const {
    if (entry && entry->placed) return entry->body ? entry->body->component : nullptr;
    return GetComponentInParent<Rigidbody>();
}

void Collider::Register(TypeRegistry& registry) {
    registry.Register<Collider>("engine::Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

}  // namespace engine
