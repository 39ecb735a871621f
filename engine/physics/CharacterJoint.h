#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// A shoulder or a hip: swings within a cone about `swingAxis` and twists a little about `axis`.
class CharacterJoint : public Joint {
public:
    // The twist axis, in the object's own space.
    const glm::vec3& Axis() const { return axis; }
    void SetAxis(const glm::vec3& value);
    const glm::vec3& SwingAxis() const { return swingAxis; }
    void SetSwingAxis(const glm::vec3& value);
    // Degrees either side of the pose the joint took hold in.
    float TwistLimit() const { return twistLimit; }
    float Swing1Limit() const { return swing1Limit; }
    float Swing2Limit() const { return swing2Limit; }
    void SetLimits(float twistDegrees, float swing1Degrees, float swing2Degrees);

    static void Register(TypeRegistry& registry);

private:
    friend class detail::PhysicsWorld;
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float twistLimit = 20.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
};

}  // namespace engine
