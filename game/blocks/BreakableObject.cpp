/*
 * Breaks an obstacle into its child bodies and can later rebuild it in place. Awake records the
 * rest pose of the pieces before anything moves them; Break scatters them and starts a timer that
 * deactivates the object instead of destroying it. ResetState cancels that timer and puts the
 * recorded poses back, so the same instance can be broken again.
 */
#include "blocks/BreakableObject.h"

#include "blocks/BreakSupport.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Blocks {

namespace {
constexpr float kGoneAfterSeconds = 2.0f;
}

void BreakableObject::Awake() {
    m_MainCollider.Reset(GetComponent<engine::Collider>());
    // The poses are stored in local space, so they stay right when the whole obstacle is moved
    // elsewhere between uses.
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        FragmentState state;
        state.transform.Reset(&body->GetTransform());
        state.initialLocalPos = body->GetTransform().LocalPosition();
        state.initialLocalRot = body->GetTransform().LocalRotation();
        state.rb.Reset(body);
        state.col.Reset(body->GetComponent<engine::Collider>());
        // A piece without a collider records false, and ResetState then skips its collider step.
        state.colEnabled = state.col && state.col->Enabled();
        m_FragmentStates.push_back(std::move(state));
    }
}

void BreakableObject::OnTriggerEnter(engine::Collider& other) {
    if (isBroken || !other.CompareTag("Player")) return;
    lastHitDirection = HeroHitDirection(*this, other);
    Break(lastHitDirection);
}

void BreakableObject::Break(const glm::vec3& hitDirection) {
    isBroken = true;
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet())
        audio->PlaySound(materialType == MaterialType::Glass ? Audio::SoundType::GlassBreak : Audio::SoundType::WoodBreak);
    auto* own = GetComponent<engine::Collider>();
    if (own) own->SetEnabled(false);
    ReleasePieces(*this, GetGameObject(), own, hitDirection);
    StartTask(DeactivateLater());
}

// Deactivating keeps the object and its recorded pieces alive for ResetState.
engine::Task BreakableObject::DeactivateLater() {
    co_await engine::Seconds{kGoneAfterSeconds};
    GetGameObject().SetActive(false);
}

void BreakableObject::ResetState() {
    // Must come first: a DeactivateLater still waiting from the last break would otherwise switch
    // the rebuilt object off. A reset one second after the break, for instance, would be undone a
    // second later.
    StopAllTasks();
    isBroken = false;
    GetGameObject().SetActive(true);
    if (m_MainCollider) m_MainCollider->SetEnabled(true);
    for (FragmentState& piece : m_FragmentStates) {
        // The reference is empty when the piece no longer exists; the remaining pieces are still
        // restored.
        if (!piece.transform) continue;
        piece.transform->SetLocalPosition(piece.initialLocalPos);
        piece.transform->SetLocalRotation(piece.initialLocalRot);
        if (piece.rb) {
            // Leftover motion is cleared while the body is still dynamic, before the next step
            // makes it kinematic.
            if (!piece.rb->IsKinematic()) {
                piece.rb->SetVelocity(glm::vec3(0.0f));
                piece.rb->SetAngularVelocity(glm::vec3(0.0f));
            }
            piece.rb->SetIsKinematic(true);
            piece.rb->SetUseGravity(false);
        }
        if (piece.col) {
            piece.col->SetEnabled(piece.colEnabled);
            piece.col->SetIsTrigger(false);
        }
    }
}

void BreakableObject::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<MaterialType>("Tarrowin::Blocks::BreakableObject::MaterialType",
                                        {{"Glass", MaterialType::Glass}, {"Wood", MaterialType::Wood}});
    registry.Register<BreakableObject>("Tarrowin::Blocks::BreakableObject").Field("materialType", &BreakableObject::materialType);
}

}  // namespace Tarrowin::Blocks
