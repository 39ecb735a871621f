#pragma once
#include <cstdint>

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
};

}  // namespace engine::detail
