#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class ParticleSystem;
class SphereCollider;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Weapons {

// The Hulk's shock wave: a spherical trigger around it, harmless for its first moments so the
// hero can see it coming, then deadly once per wave until the wave ends.
class ShockWave : public engine::Component {
public:
    void ActivateShockWave();
    void DeactivateShockWave();
    void ForceStop();
    bool IsActive() const { return isActive; }
    void SetDuration(float duration) { activeDuration = duration; }
    void SetColliderActivationDelay(float delay) { colliderActivationDelay = delay; }
    engine::SphereCollider* Collider() const { return shockWaveCollider.Get(); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Task DelayedColliderActivation();
    engine::Task ShockWaveTimer();

    float activeDuration = 2.0f;
    float colliderActivationDelay = 0.5f;
    engine::Ref<engine::ParticleSystem> shockWaveEffect;
    engine::Ref<engine::SphereCollider> shockWaveCollider;
    bool isActive = false;
    bool hasHitPlayer = false;
};

}  // namespace Tarrowin::Weapons
