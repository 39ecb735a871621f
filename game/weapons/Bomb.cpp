/*
 * Takes a bomb from the hand to its end. Awake makes the body kinematic; Throw releases it, sets
 * its velocity once and starts the lifetime timer. After that a trigger contact leads through
 * TriggerExplosion to End, while the timer goes to End directly, without sound or effect.
 */
#include "weapons/Bomb.h"

#include "blocks/BreakableObject.h"
#include "characters/Hero.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Weapons {

void Bomb::Awake() {
    rb.Reset(GetComponent<engine::Rigidbody>());
    if (rb) rb->SetIsKinematic(true);
}

void Bomb::Throw(const glm::vec3& target, std::function<void()> onExplodedCallback) {
    onExploded = std::move(onExplodedCallback);
    // The aim point lies 0.2 above the given target, and TargetPosition() returns this raised
    // point.
    targetPosition = target + glm::vec3(0.0f, 0.2f, 0.0f);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        // throwForce acts as a speed: the velocity is set outright, so the body's mass plays no
        // part.
        body->SetVelocity(Characters::Enemies::DirectionOrZero(GetTransform().Position(), targetPosition) * throwForce);
    }
    isThrown = true;
    // Once it has no parent, the bomb is no longer carried along by the thrower's movement.
    GetTransform().SetParent(nullptr, true);
    StartTask(ExpireAfterLifetime());
}

void Bomb::OnTriggerEnter(engine::Collider& other) {
    // Contacts in the hand are ignored, and so are those that arrive after End has run.
    if (!isThrown || ended) return;
    // Trigger volumes (attack zones, spawn areas) are not in the way; a breakable's own volume is.
    if (other.IsTrigger() && !other.CompareTag("Breakable")) return;
    if (other.CompareTag("Player")) {
        if (auto* hero = other.GetComponentInParent<Characters::Hero>()) hero->OnAttackedByEnemy();
    } else if (other.CompareTag("Breakable")) {
        if (auto* breakable = other.GetComponent<Blocks::BreakableObject>())
            breakable->Break(
                Characters::Enemies::DirectionOrZero(breakable->GetTransform().Position(), GetTransform().Position()));
    } else if (!other.CompareTag("WallBorder") && !other.CompareTag("Untagged")) {
        return;  // other enemies, other bombs, the thrower: the bomb flies on
    }
    TriggerExplosion();
}

void Bomb::TriggerExplosion() {
    if (ended) return;
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::BombExplosion);
    SpawnExplosionEffect();
    End();
}

void Bomb::End() {
    ended = true;
    // The callback is emptied before it runs, so a callback that leads back into End, or a later
    // End, finds nothing to call and the thrower hears of it once.
    if (onExploded) std::exchange(onExploded, nullptr)();
    engine::Destroy(&GetGameObject());
}

engine::Task Bomb::ExpireAfterLifetime() {
    co_await engine::Seconds{maxLifetime};
    End();
}

void Bomb::SpawnExplosionEffect() {
    if (!explosionEffectPrefab) return;
    engine::GameObject* effect = engine::Instantiate(explosionEffectPrefab);
    if (!effect) return;
    effect->GetTransform().SetPositionAndRotation(GetTransform().Position(), glm::quat(1, 0, 0, 0));
    // The effect is not a child of the bomb, so it outlives the bomb and needs its own removal
    // after two seconds.
    engine::Destroy(effect, 2.0f);
}

void Bomb::DisableAllParticleEffects() {
    for (engine::ParticleSystem* effect : GetComponentsInChildren<engine::ParticleSystem>(true)) effect->Stop(false);
}

void Bomb::Register(engine::TypeRegistry& registry) {
    registry.Register<Bomb>("Tarrowin::Weapons::Bomb")
        .Field("throwForce", &Bomb::throwForce)
        .Field("maxLifetime", &Bomb::maxLifetime)
        .Field("explosionEffectPrefab", &Bomb::explosionEffectPrefab);
}

}  // namespace Tarrowin::Weapons
