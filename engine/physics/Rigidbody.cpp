/*
 * Keeps a body's settings in the component and mirrors them into the physics world while the body
 * has an entry there. Setters such as those for mass, gravity and velocity store the value first
 * and then pass it on if there is an entry. Without one, pose calls go to the transform and
 * velocities wait in their fields. Pose calls that use the entry catch up with the transform
 * first, so that a move made there in code is taken into account.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
// Zeroes each component whose flag is set in c: with only y's flag set, (3, 4, 5) becomes (3, 0,
// 5).
glm::vec3 Masked(const glm::vec3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : v.x, HasFlag(c, y) ? 0.0f : v.y, HasFlag(c, z) ? 0.0f : v.z};
}
}  // namespace

Rigidbody::~Rigidbody() {
    // The world's entry points back at this component, so it has to go before the component does.
    if (world) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (auto* active = detail::PhysicsWorld::Active()) active->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->RemoveBody(*this);
}

void Rigidbody::SetMass(float value) {
    // Zero and negative values become 1e-6, since Bullet takes a mass of zero to mean a static
    // body.
    mass = std::max(value, 1e-6f);
    if (entry) world->ApplyMass(*entry);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    if (entry) {
        world->CatchUpWithTransform(*entry);
        world->ApplyBodyType(*entry);
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (entry) {
        world->ApplyGravity(*entry);
        // Bullet doesn't simulate a sleeping body, so without waking it a resting body would stay
        // put when its gravity changes.
        if (!isKinematic) entry->body->activate(true);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value;
    if (entry) world->ApplyConstraints(*entry);
}

// The simulation changes the velocity while the body is in the world, so it is read from Bullet
// then; the field may be behind.
glm::vec3 Rigidbody::Velocity() const { return entry ? detail::ToGlm(entry->body->getLinearVelocity()) : velocity; }

void Rigidbody::SetVelocity(const glm::vec3& value) {
    // Frozen axes are cleared before storing: (1, 2, 3) under FreezePositionY becomes (1, 0, 3),
    // both in the field and in Bullet.
    velocity = Masked(value, constraints, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                      RigidbodyConstraints::FreezePositionZ);
    if (!entry) return;
    entry->body->setLinearVelocity(detail::ToBt(velocity));
    if (!isKinematic) entry->body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return entry ? detail::ToGlm(entry->body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    angularVelocity = Masked(value, constraints, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                             RigidbodyConstraints::FreezeRotationZ);
    if (!entry) return;
    entry->body->setAngularVelocity(detail::ToBt(angularVelocity));
    if (!isKinematic) entry->body->activate(true);
}

glm::vec3 Rigidbody::Position() const {
    if (!entry) return GetTransform().Position();
    world->CatchUpWithTransform(*entry);
    return world->BodyPosition(*entry);
}

glm::quat Rigidbody::Rotation() const {
    if (!entry) return GetTransform().Rotation();
    world->CatchUpWithTransform(*entry);
    return world->BodyRotation(*entry);
}

void Rigidbody::SetPosition(const glm::vec3& value) {
    if (!entry) {
        GetTransform().SetPosition(value);
        return;
    }
    world->CatchUpWithTransform(*entry);
    // The rotation is read after catching up, so a turn just made through the transform survives
    // this move.
    world->TeleportBody(*entry, value, world->BodyRotation(*entry));
}

void Rigidbody::SetRotation(const glm::quat& value) {
    if (!entry) {
        GetTransform().SetRotation(value);
        return;
    }
    world->CatchUpWithTransform(*entry);
    // Only a unit quaternion is a pure rotation; one with w = 2 and the rest zero becomes the
    // identity.
    world->TeleportBody(*entry, world->BodyPosition(*entry), glm::normalize(value));
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!entry) {
        GetTransform().SetPosition(position);
        return;
    }
    // Only recorded here, for the step to act on; a second call before then replaces the target.
    entry->moveTarget = position;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!entry || isKinematic) return;
    // An impulse changes the velocity at once by impulse / mass, so 10 on a mass of 2 adds 5 units
    // per second. A force adds up in Bullet and acts over the step.
    if (mode == ForceMode::Impulse) entry->body->applyCentralImpulse(detail::ToBt(force));
    else entry->body->applyCentralForce(detail::ToBt(force));
    // Applying a force doesn't wake a Bullet body by itself.
    entry->body->activate(true);
}

void Rigidbody::Register(TypeRegistry& registry) {
    registry.RegisterFlags<RigidbodyConstraints>(
        "engine::RigidbodyConstraints",
        {{"None", RigidbodyConstraints::None},
         {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
         {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
         {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
         {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
         {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
         {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
         {"FreezePosition", RigidbodyConstraints::FreezePosition},
         {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
         {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    registry.RegisterEnum<RigidbodyInterpolation>(
        "engine::RigidbodyInterpolation",
        {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}});
    registry.Register<Rigidbody>("engine::Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("constraints", &Rigidbody::constraints)
        .Field("interpolation", &Rigidbody::interpolation);
}

}  // namespace engine
