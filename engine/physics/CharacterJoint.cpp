#include "engine/physics/CharacterJoint.h"

namespace engine {

void CharacterJoint::SetAxis(const glm::vec3& value) {
    axis = value;
    Rebuild();
}

void CharacterJoint::SetSwingAxis(const glm::vec3& value) {
    swingAxis = value;
    Rebuild();
}

void CharacterJoint::SetLimits(float twistDegrees, float swing1Degrees, float swing2Degrees) {
    twistLimit = twistDegrees;
    swing1Limit = swing1Degrees;
    swing2Limit = swing2Degrees;
    Rebuild();
}

}  // namespace engine
