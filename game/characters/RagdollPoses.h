#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tarrowin::Characters {

// The local poses of a figure's ragdoll parts as it was built. A ragdoll thrown by a death leaves
// its parts wherever they fell; restoring stands the figure up whole again for a revive or for
// the next use of a pooled enemy.
class RagdollPoses {
public:
    struct Pose {
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::Rigidbody> body;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Remembers where each part stands now.
    void Record(const std::vector<engine::Ref<engine::Rigidbody>>& parts);
    // Puts every part back and stills it; parts destroyed since are skipped.
    void Restore() const;
    const std::vector<Pose>& Poses() const { return poses; }

private:
    std::vector<Pose> poses;
};

}  // namespace Tarrowin::Characters
