#pragma once
#include "characters/enemies/EnemyBase.h"
#include "engine/assets/AssetRef.h"

namespace engine {
class Template;
}
namespace Tarrowin::Weapons {
class FlyBomb;
}

namespace Tarrowin::Characters::Enemies {

class FlyEnemyAttackDetectionStrategy;
class FlyEnemyMovementStrategy;

// Hovers until it sees the hero, then dives in a straight line at the seen point and blows up
// on the first thing it meets. A hero flying into it strikes it first: it dies without a blast.
class FlyEnemy : public EnemyBase {
public:
    void PlayHit() override;
    void ResetState() override;

    Weapons::FlyBomb* GetFlyBomb() const { return flyBomb.Get(); }
    FlyEnemyMovementStrategy* FlyMovement() const { return flyMovementStrategy; }
    FlyEnemyAttackDetectionStrategy* FlyDetection() const { return flyAttackStrategy; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void InitializeStrategies() override;
    void StartAttack() override;
    engine::Task AttackRoutine() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void InitializeCollider();
    void InitializeFlyBomb();

    float detectRange = 8.0f;
    float flySpeed = 6.0f;
    engine::AssetRef<engine::Template> explosionEffectPrefab;
    engine::Ref<Weapons::FlyBomb> flyBomb;
    FlyEnemyAttackDetectionStrategy* flyAttackStrategy = nullptr;
    FlyEnemyMovementStrategy* flyMovementStrategy = nullptr;
};

}  // namespace Tarrowin::Characters::Enemies
