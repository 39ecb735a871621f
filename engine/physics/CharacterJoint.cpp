/*
 * Holds the settings of a joint limited in twist and in two swings, and registers them on top of
 * the fields of Joint. Each setter stores its values before calling Rebuild, since a rebuild in
 * the world works from the fields as they stand.
 */
#include "engine/physics/CharacterJoint.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void CharacterJoint::SetAxis(const glm::vec3& value) {
    axis = value;
    Rebuild();
}

void CharacterJoint::SetSwingAxis(const glm::vec3& value) {
    swingAxis = value;
    Rebuild();
}

// Takes the three limits in one call, so changing them all costs one rebuild; the degrees are
// stored as given, without clamping.
void CharacterJoint::SetLimits(float twistDegrees, float swing1Degrees, float swing2Degrees) {
    twistLimit = twistDegrees;
    swing1Limit = swing1Degrees;
    swing2Limit = swing2Degrees;
    Rebuild();
}

void CharacterJoint::Register(TypeRegistry& registry) {
    registry.Register<CharacterJoint>("engine::CharacterJoint")
        .Base<Joint>()
        .Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("twistLimit", &CharacterJoint::twistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace engine
