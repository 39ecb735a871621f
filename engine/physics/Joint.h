#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
class TypeRegistry;
namespace detail {
class PhysicsWorld;
struct JointEntry;
}  // namespace detail

// Base of the joints that hold a ragdoll together: it ties the Rigidbody on its own object to
// `connectedBody` (or to a fixed point in the world when there is none) at `anchor`. The
// joint takes hold, in the pose the two bodies have then, once both are in the world.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // In the object's own (scaled) space.
    const glm::vec3& Anchor() const { return anchor; }
    void SetAnchor(const glm::vec3& value);
    // Whether the two joined bodies collide with each other (they do not by default).
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);

    static void Register(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Settings changed: the joint takes hold again from the current pose.
    void Rebuild();

private:
    friend class detail::PhysicsWorld;
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    bool enableCollision = false;
    detail::JointEntry* entry = nullptr;
    detail::PhysicsWorld* world = nullptr;
};

}  // namespace engine
