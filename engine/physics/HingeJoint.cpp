/*
 * Holds the axis and optional angle limits of a one-axis joint and registers them beside the
 * fields of Joint. Changes are stored first, then applied through Rebuild.
 */
#include "engine/physics/HingeJoint.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void HingeJoint::SetAxis(const glm::vec3& value) {
    axis = value;
    Rebuild();
}

// The angles are kept even when `use` is false; their order is not checked here.
void HingeJoint::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    useLimits = use;
    lowerLimit = lowerDegrees;
    upperLimit = upperDegrees;
    Rebuild();
}

void HingeJoint::Register(TypeRegistry& registry) {
    registry.Register<HingeJoint>("engine::HingeJoint")
        .Base<Joint>()
        .Field("axis", &HingeJoint::axis)
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("lowerLimit", &HingeJoint::lowerLimit)
        .Field("upperLimit", &HingeJoint::upperLimit);
}

}  // namespace engine
