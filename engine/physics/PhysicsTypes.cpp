/*
 * Passes one registry to the static Register of each physics component type in turn.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // Collider goes in ahead of the box, sphere and capsule types; SphereCollider, for one, names
    // it as its base when it registers.
    Collider::Register(registry);
    BoxCollider::Register(registry);
    SphereCollider::Register(registry);
    CapsuleCollider::Register(registry);
    Rigidbody::Register(registry);
    Joint::Register(registry);
    HingeJoint::Register(registry);
    CharacterJoint::Register(registry);
    BallJoint::Register(registry);
}

}  // namespace engine
