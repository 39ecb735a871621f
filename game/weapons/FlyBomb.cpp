/*
 * Sets off one blast around its own object: sound and effect, then damage to what an overlap query
 * finds, then a hit on the owning enemy. hasExploded holds Explode to a single run until Rearm
 * clears it, while PlayEffectOnly neither reads nor sets that flag and harms nothing.
 */
#include "weapons/FlyBomb.h"

#include "blocks/BreakableObject.h"
#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Weapons {

void FlyBomb::Explode() {
    if (hasExploded) return;
    // Set before any damage is dealt, so a call that leads back into Explode returns at once.
    hasExploded = true;
    SpawnExplosionEffect();
    PerformExplosionDamage();
    // Without an enemy from Initialize, the blast still runs and only this step is skipped.
    if (parentEnemy) parentEnemy->PlayHit();
}

void FlyBomb::PlayEffectOnly() { SpawnExplosionEffect(); }

void FlyBomb::SpawnExplosionEffect() {
    // Played before the prefab check, so a charge with no effect prefab is still heard.
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::BombExplosion);
    if (!explosionEffectPrefab) return;
    engine::GameObject* effect = engine::Instantiate(explosionEffectPrefab);
    if (!effect) return;
    effect->GetTransform().SetPositionAndRotation(GetTransform().Position(), glm::quat(1, 0, 0, 0));
    engine::Destroy(effect, 2.0f);
}

void FlyBomb::PerformExplosionDamage() {
    const glm::vec3 centre = GetTransform().Position();
    // Distance inside the sphere does not matter: with the default radius of 3, a breakable
    // touched at the edge breaks like one at the centre.
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, explosionRadius, damageLayers)) {
        if (&c->GetGameObject() == &GetGameObject()) continue;
        // Trigger volumes take no damage; a breakable's own volume is what breaks it.
        if (c->IsTrigger() && !c->CompareTag("Breakable")) continue;
        if (c->CompareTag("Player")) {
            if (auto* hero = c->GetComponentInParent<Characters::Hero>()) hero->OnAttackedByEnemy();
        } else if (c->CompareTag("Breakable")) {
            if (auto* breakable = c->GetComponent<Blocks::BreakableObject>())
                breakable->Break(Characters::Enemies::DirectionOrZero(breakable->GetTransform().Position(), centre));
        }
    }
}

void FlyBomb::Register(engine::TypeRegistry& registry) {
    registry.Register<FlyBomb>("Tarrowin::Weapons::FlyBomb")
        .Field("explosionRadius", &FlyBomb::explosionRadius)
        .Field("explosionEffectPrefab", &FlyBomb::explosionEffectPrefab);
}

}  // namespace Tarrowin::Weapons
