#pragma once
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyInterpolation.h"

namespace engine {

class TypeRegistry;
namespace detail {
class PhysicsWorld;
struct BodyEntry;
}  // namespace detail

// A body the physics world moves. Dynamic bodies fall, are pushed and write their pose to the
// transform after each step; kinematic ones go where they are put and push dynamic ones aside.
// Colliders on the object and on children without a body of their own make its shape.
// Moving the transform in code teleports the body before the next step.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Linear and angular damping per second; 10 stops a body within a few steps.
    float Drag() const { return drag; }
    void SetDrag(float value) { drag = value; }
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value) { angularDrag = value; }
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);
    // Kept for the renderer's smoothing between physics steps; poses are written once a step.
    RigidbodyInterpolation Interpolation() const { return interpolation; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation = value; }

    // World units per second, of the centre of mass.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    // Radians per second about world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);

    // The body's pose in the world (its transform's once the step has written it). Setting it
    // teleports the body; the transform follows after the next step.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& value);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& value);
    // A kinematic body travels to `position` during the next step, pushing what it meets; a
    // dynamic one is placed there.
    void MovePosition(const glm::vec3& position);

    // Ignored by kinematic bodies and bodies outside the world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    static void Register(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    // Kept while the body is outside the world.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    detail::BodyEntry* entry = nullptr;
    detail::PhysicsWorld* world = nullptr;
};

}  // namespace engine
