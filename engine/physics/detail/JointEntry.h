#pragma once
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {
class Joint;
}

namespace engine::detail {

struct BodyEntry;

// The world's record of one enabled joint; the constraint exists while both bodies do.
struct JointEntry {
    Joint* joint = nullptr;
    std::size_t slot = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* bodyA = nullptr;
    BodyEntry* bodyB = nullptr;
    bool dirty = true;
};

}  // namespace engine::detail
