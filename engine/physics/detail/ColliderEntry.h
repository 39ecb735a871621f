#pragma once
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/WorldObject.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct BodyEntry;

// The world's record of one enabled collider. A solid collider of a body is a part of the
// body's shape; every other collider (static geometry, triggers) has an object of its own.
struct ColliderEntry {
    Collider* collider = nullptr;  // null once the collider has left the world
    std::uint32_t id = 0;          // never reused, so contact pairs can't mistake a newcomer
    std::size_t slot = 0;

    BodyEntry* body = nullptr;  // as placed
    bool attachDirty = true;    // which body it belongs to must be looked up again
    bool placed = false;
    bool trigger = false;  // as placed
    int layer = 0;         // as placed

    ColliderShape shape;              // as built
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // own object, when it is not a body part
    WorldObject info;

    bool shapeDirty = false;  // a setter changed the shape's size or centre
    unsigned version = ~0u;   // the transform's version last seen
    glm::vec3 lossyScale{1.0f};
    btTransform local = btTransform::getIdentity();  // relative to the body's transform frame
    std::uint64_t queryStamp = 0;
};

}  // namespace engine::detail
