#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace Tarrowin::Characters::Enemies {

// Melee: the enemy attacks while the hero is inside its attack zone; the blow itself lands
// through the attack animation's damage event.
class CollisionAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override { enemy.Reset(&owner); }
    void Update() override {}
    void OnDisable() override { playerInAttackZone = false; }
    bool IsPlayerInAttackRange() override { return playerInAttackZone; }
    glm::vec3 GetAttackTargetPosition() override;
    void SetPlayerInAttackZone(bool inZone) { playerInAttackZone = inZone; }

    engine::Ref<EnemyBase> enemy;
    bool playerInAttackZone = false;
};

}  // namespace Tarrowin::Characters::Enemies
