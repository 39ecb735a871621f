/*
 * Derives a hit's body and transform from its collider at each call, so a hit without a collider
 * gives null for both.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return &body->GetTransform();
    return collider ? &collider->GetTransform() : nullptr;
}

}  // namespace engine
