#pragma once
#include <cstdint>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace engine::detail {

struct BodyEntry;
struct ColliderEntry;

// The user data of every Bullet object the world adds: what the pair filter, the contact
// tracker and the queries need to know about it.
struct WorldObject {
    BodyEntry* owner = nullptr;         // the body this object moves with, if any
    ColliderEntry* collider = nullptr;  // set when the object stands for one collider
    std::uint32_t layers = 0;           // the layer bits of its colliders
    std::uint32_t collidesWith = 0;     // the layers they may touch
    bool dynamic = false;               // a non-kinematic body's shape
    bool trigger = false;

    // What the broad phase's box for it was last computed from, and in which step.
    struct AabbSource {
        std::uint64_t step = 0;
        int proxy = 0;
        const btCollisionShape* shape = nullptr;
        btTransform pose = btTransform::getIdentity();
        btTransform sweptFrom = btTransform::getIdentity();
    };
    AabbSource aabbGiven;

    // A kinematic body's velocities as Bullet last derived them from a pose it had not left:
    // they depend on its basis and the step's length alone.
    struct KinematicRest {
        bool valid = false;
        btScalar step = 0;
        btMatrix3x3 basis = btMatrix3x3::getIdentity();
        btVector3 linear{0, 0, 0};
        btVector3 angular{0, 0, 0};
    };
    KinematicRest kinematicRest;
};

}  // namespace engine::detail
