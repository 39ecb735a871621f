#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/detail/WorldObject.h"

namespace engine {
class Rigidbody;
}

namespace engine::detail {

struct ColliderEntry;

// The world's record of one enabled Rigidbody.
struct BodyEntry {
    Rigidbody* component = nullptr;
    std::size_t slot = 0;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    bool usesCompound = false;
    // The Bullet body's frame relative to the transform's: a single part's pose, so the body
    // turns about that part's centre; identity for compounds.
    btTransform offset = btTransform::getIdentity();
    std::vector<ColliderEntry*> parts;     // solid colliders, in compound child order
    std::vector<ColliderEntry*> triggers;  // trigger colliders moving with the body
    WorldObject info;

    unsigned version = ~0u;  // the transform's version last seen
    bool layoutDirty = true;
    bool writeBack = false;  // moved through the body: the transform follows after the step
    bool awakeBeforeStep = false;  // a body that falls asleep in a step still moved in it
    std::optional<glm::vec3> moveTarget;
    float dampedStep = -1.0f;
    float dampedDrag = -1.0f;
    float dampedAngularDrag = -1.0f;
    glm::vec3 contactVelocity{0.0f};
    int depth = 0;
};

}  // namespace engine::detail
