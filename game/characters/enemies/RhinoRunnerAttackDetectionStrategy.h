#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarrowin::Characters::Enemies {

class RhinoRunner;

// Never starts an attack of the framework's kind; during a rush it tests the boss's body
// against the hero and kills on the first touch of that rush.
class RhinoRunnerAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override;
    void Update() override;
    void OnDisable() override { hasHitHero = false; }
    bool IsPlayerInAttackRange() override { return false; }
    glm::vec3 GetAttackTargetPosition() override;

    void HitHero();
    void ResetAttackState() { hasHitHero = false; }
    bool HasHitHero() const { return hasHitHero; }

private:
    void CheckChargingCollision();

    engine::Ref<EnemyBase> enemy;
    engine::Ref<RhinoRunner> rhinoRunner;
    engine::Ref<engine::Transform> heroTransform;
    int heroLayer = 0;
    bool useHeroLayerMask = false;
    bool hasHitHero = false;
};

}  // namespace Tarrowin::Characters::Enemies
