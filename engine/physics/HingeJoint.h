#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Turns about one axis only (an elbow, a knee), optionally between two angles.
class HingeJoint : public Joint {
public:
    // In the object's own space.
    const glm::vec3& Axis() const { return axis; }
    void SetAxis(const glm::vec3& value);
    bool UseLimits() const { return useLimits; }
    // Degrees from the pose the joint took hold in.
    float LowerLimit() const { return lowerLimit; }
    float UpperLimit() const { return upperLimit; }
    void SetLimits(bool use, float lowerDegrees, float upperDegrees);

    static void Register(TypeRegistry& registry);

private:
    friend class detail::PhysicsWorld;
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    bool useLimits = false;
    float lowerLimit = -90.0f;
    float upperLimit = 90.0f;
};

}  // namespace engine
