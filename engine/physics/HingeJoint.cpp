#include "engine/physics/HingeJoint.h"

namespace engine {

void HingeJoint::SetAxis(const glm::vec3& value) {
    axis = value;
    Rebuild();
}

void HingeJoint::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    useLimits = use;
    lowerLimit = lowerDegrees;
    upperLimit = upperDegrees;
    Rebuild();
}

}  // namespace engine
