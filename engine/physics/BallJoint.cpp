/*
 * Registers BallJoint with Joint as its base and no fields of its own.
 */
#include "engine/physics/BallJoint.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void BallJoint::Register(TypeRegistry& registry) { registry.Register<BallJoint>("engine::BallJoint").Base<Joint>(); }

}  // namespace engine
