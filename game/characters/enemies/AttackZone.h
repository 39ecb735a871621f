#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters::Enemies {

class CollisionAttackDetectionStrategy;
class EnemyBase;
class FireAttackDetectionStrategy;
class HulkAttackDetectionStrategy;
class IAttackDetectionStrategy;
class ReboundAttackDetectionStrategy;

// A trigger volume on a child of an enemy: tells the enemy's zone-fed detection strategy when
// the hero is inside it.
class AttackZone : public engine::Component {
public:
    static constexpr int MAX_RETRY_COUNT = 10;

    void InitializeStrategy();
    // For a reused enemy: finds its fresh strategy and notices a hero already standing inside.
    void ResetStrategy();
    void CheckPlayerInRange();

    bool StrategyInitialized() const { return strategyInitialized; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Task RetryInitialization();
    void ClearStrategies();
    // The typed pointers below name the enemy's strategy of the moment; a reset that builds new
    // strategies makes them stale, so they are looked up again before use.
    void EnsureCurrentStrategy();
    void PlayerEntered();
    void PlayerLeft();
    std::string ParentName() const;

    CollisionAttackDetectionStrategy* collisionAttackStrategy = nullptr;
    FireAttackDetectionStrategy* fireAttackStrategy = nullptr;
    ReboundAttackDetectionStrategy* reboundAttackStrategy = nullptr;
    HulkAttackDetectionStrategy* hulkAttackStrategy = nullptr;
    bool strategyInitialized = false;
    int retryCount = 0;

    engine::Ref<EnemyBase> enemy;
    const IAttackDetectionStrategy* resolvedStrategy = nullptr;
};

}  // namespace Tarrowin::Characters::Enemies
