#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
class TypeRegistry;
namespace detail {
class PhysicsWorld;
struct ColliderEntry;
}  // namespace detail

// Base of the collider components. A solid collider belongs to the nearest Rigidbody on its
// object or above it (several make one compound body), else it is static level geometry. A
// trigger is a volume that reports what enters, stays and leaves, and stops nothing.
// Disabling or destroying a collider takes it out of the world without an exit callback.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }
    // Offset of the shape in the object's own (scaled) space.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value);

    // The world box around the collider; an empty box at the origin while it is disabled or
    // its object inactive, as the editor's engine reports it.
    engine::Bounds Bounds() const;
    // The body this collider moves with, or null for static geometry.
    Rigidbody* AttachedRigidbody() const;

    // The solid in the shape's own frame, with the object's world scale applied.
    virtual ColliderShape ScaledShape(const glm::vec3& lossyScale) const = 0;
    // World position and rotation of the shape's frame (the object's pose and the centre).
    glm::vec3 ShapePosition() const;
    glm::quat ShapeRotation() const;

    static void Register(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A setter changed the shape: the world rebuilds it before the next step or query.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    detail::ColliderEntry* entry = nullptr;
    detail::PhysicsWorld* world = nullptr;
};

}  // namespace engine
