/*
 * Hits the hero on contact and reacts to the hero's strikes on enemies by stopping one particle
 * effect on the struck enemy. The strike event is listened to only while the component is enabled.
 * Effects lent by the hit-effect pool are skipped, so the fresh hit burst is not mistaken for the
 * enemy's own effect.
 */
#include "blocks/Flame.h"

#include "characters/Hero.h"
#include "characters/HitEffectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace Tarrowin::Blocks {

namespace {
// A burst the hit-effect pool has parented under the enemy is the pool's, not the enemy's.
bool FromHitPool(const engine::ParticleSystem& effect, const engine::GameObject& enemy) {
    const Managers::HitEffectPool* pool = Managers::HitEffectPool::Instance();
    if (!pool) return false;
    // Climbs from the effect up to, but not including, the enemy, because the pooled object may be
    // a parent of the particle system rather than its holder.
    for (const engine::Transform* t = &effect.GetTransform(); t && t != &enemy.GetTransform(); t = t->Parent())
        if (pool->IsPoolEffect(t->GetGameObject())) return true;
    return false;
}
}  // namespace

void Flame::MakeTrigger() {
    if (auto* box = GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(true);
        box->SetIsTrigger(true);
    }
}

void Flame::Start() { MakeTrigger(); }

void Flame::OnEnable() {
    // The event is static, so this hears of every struck enemy, not just one near the flame.
    attackSubscription =
        Characters::Hero::OnPlayerAttackEnemy.SubscribeScoped([this](engine::GameObject* enemy) { OnEnemyStruck(enemy); });
}

void Flame::OnDisable() { attackSubscription = {}; }

void Flame::OnTriggerEnter(engine::Collider& other) {
    if (auto* hero = other.GetComponentInParent<Characters::Hero>()) hero->OnAttackedByEnemy();
}

void Flame::OnEnemyStruck(engine::GameObject* enemy) {
    if (!enemy) return;
    for (engine::ParticleSystem* effect : enemy->GetComponentsInChildren<engine::ParticleSystem>()) {
        if (FromHitPool(*effect, *enemy)) continue;
        effect->Stop();
        // Only the first effect that is not the pool's is stopped; later ones keep playing.
        break;
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
}

void Flame::Register(engine::TypeRegistry& registry) { registry.Register<Flame>("Tarrowin::Blocks::Flame"); }

}  // namespace Tarrowin::Blocks
