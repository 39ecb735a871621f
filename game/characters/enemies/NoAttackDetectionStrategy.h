/*
 * Fills the detection role for an enemy that must not attack: the range test is constantly false,
 * and the owner is kept only to give a target position.
 */
#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace Tarrowin::Characters::Enemies {

// Never attacks.
class NoAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override { enemy.Reset(&owner); }
    void Update() override {}
    void OnDisable() override {}
    bool IsPlayerInAttackRange() override { return false; }
    glm::vec3 GetAttackTargetPosition() override;

    engine::Ref<EnemyBase> enemy;
};

}  // namespace Tarrowin::Characters::Enemies
