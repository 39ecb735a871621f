#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters::Enemies {
class EnemyBase;
}

namespace Tarrowin::Weapons {

// The flier's charge: one blast that kills the hero and breaks breakables within its radius,
// and the flier with them.
class FlyBomb : public engine::Component {
public:
    void Initialize(Characters::Enemies::EnemyBase* enemy) { parentEnemy.Reset(enemy); }
    void Explode();
    void PlayEffectOnly();
    // A reused flier carries a fresh charge.
    void Rearm() { hasExploded = false; }

    bool HasExploded() const { return hasExploded; }
    void SetExplosionEffect(const engine::AssetRef<engine::Template>& prefab) { explosionEffectPrefab = prefab; }

    static void Register(engine::TypeRegistry& registry);

private:
    void SpawnExplosionEffect();
    void PerformExplosionDamage();

    float explosionRadius = 3.0f;
    engine::AssetRef<engine::Template> explosionEffectPrefab;
    int damageLayers = ~0;
    engine::Ref<Characters::Enemies::EnemyBase> parentEnemy;
    bool hasExploded = false;
};

}  // namespace Tarrowin::Weapons
