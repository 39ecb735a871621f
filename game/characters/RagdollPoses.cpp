/*
 * Record stores the local pose of each living part and Restore writes those poses back, so Record
 * has to run while the figure still stands the way it should be restored.
 */
#include "characters/RagdollPoses.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tarrowin::Characters {

void RagdollPoses::Record(const std::vector<engine::Ref<engine::Rigidbody>>& parts) {
    // A second call replaces the first, so recording after a fall would make the fallen pose the
    // one restored.
    poses.clear();
    for (const auto& part : parts) {
        engine::Rigidbody* body = part.Get();
        if (!body) continue;
        engine::Transform& t = body->GetTransform();
        poses.push_back({&t, body, t.LocalPosition(), t.LocalRotation()});
    }
}

void RagdollPoses::Restore() const {
    for (const Pose& pose : poses) {
        engine::Transform* t = pose.transform.Get();
        if (!t) continue;
        t->SetLocalPosition(pose.localPosition);
        t->SetLocalRotation(pose.localRotation);
        // Kinematic bodies are not driven by forces, so they have no fall to cancel.
        if (engine::Rigidbody* body = pose.body.Get(); body && !body->IsKinematic()) {
            // A part still loose would carry its fall into the standing figure.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
}

}  // namespace Tarrowin::Characters
