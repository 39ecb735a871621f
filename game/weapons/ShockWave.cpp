/*
 * Runs a timed wave with two tasks started together: one switches the trigger collider on after a
 * delay, the other ends the wave. With the defaults the collider goes live at 0.5 s and the wave
 * ends at 2 s, leaving 1.5 s of danger. isActive gates both the tasks and the hits, and
 * hasHitPlayer limits a wave to one hit.
 */
#include "weapons/ShockWave.h"

#include "characters/Hero.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace Tarrowin::Weapons {

void ShockWave::Awake() {
    // References that are already set are kept; the object's own components only fill empty ones.
    if (!shockWaveEffect) shockWaveEffect.Reset(GetComponent<engine::ParticleSystem>());
    if (!shockWaveCollider) shockWaveCollider.Reset(GetComponent<engine::SphereCollider>());
    if (engine::SphereCollider* c = shockWaveCollider.Get()) {
        c->SetIsTrigger(true);
        // The collider stays off outside a wave, so that mere closeness to it does no harm.
        c->SetEnabled(false);
    }
    if (engine::ParticleSystem* effect = shockWaveEffect.Get()) {
        effect->Stop();
        effect->Clear();
    }
}

void ShockWave::ActivateShockWave() {
    if (isActive) return;
    isActive = true;
    hasHitPlayer = false;
    if (engine::ParticleSystem* effect = shockWaveEffect.Get()) effect->Play();
    StartTask(DelayedColliderActivation());
    StartTask(ShockWaveTimer());
}

engine::Task ShockWave::DelayedColliderActivation() {
    co_await engine::Seconds{colliderActivationDelay};
    // The wave may be over before the delay is. With a duration of 0.3 and a delay of 0.5,
    // enabling here would leave the collider on with no wave running.
    if (!isActive) co_return;
    if (engine::SphereCollider* c = shockWaveCollider.Get()) c->SetEnabled(true);
}

engine::Task ShockWave::ShockWaveTimer() {
    co_await engine::Seconds{activeDuration};
    DeactivateShockWave();
}

void ShockWave::DeactivateShockWave() {
    if (!isActive) return;
    isActive = false;
    if (engine::ParticleSystem* effect = shockWaveEffect.Get()) {
        effect->Stop();
        effect->Clear();
    }
    if (engine::SphereCollider* c = shockWaveCollider.Get()) c->SetEnabled(false);
}

void ShockWave::ForceStop() {
    // Stopping the tasks first keeps this wave's pending delay or timer from acting on a later
    // wave.
    StopAllTasks();
    DeactivateShockWave();
}

void ShockWave::OnTriggerEnter(engine::Collider& other) {
    if (!isActive || hasHitPlayer || !other.CompareTag("Player")) return;
    hasHitPlayer = true;
    if (Characters::Hero* hero = other.GetComponent<Characters::Hero>()) hero->OnAttackedByEnemy();
}

void ShockWave::Register(engine::TypeRegistry& registry) {
    registry.Register<ShockWave>("Tarrowin::Weapons::ShockWave")
        .Field("activeDuration", &ShockWave::activeDuration)
        .Field("colliderActivationDelay", &ShockWave::colliderActivationDelay)
        .Field("shockWaveEffect", &ShockWave::shockWaveEffect)
        .Field("shockWaveCollider", &ShockWave::shockWaveCollider);
}

}  // namespace Tarrowin::Weapons
