#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace Tarrowin::Characters::Enemies {

class Hulk;

// Fed by the Hulk's attack zone: the hero stepping in starts one attack; staying never starts
// another by itself, only the check after each attack does.
class HulkAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    void OnDisable() override { playerInAttackZone = isAttackInProgress = false; }
    bool IsPlayerInAttackRange() override { return playerInAttackZone; }
    glm::vec3 GetAttackTargetPosition() override;

    void SetPlayerInAttackZone(bool inZone);
    void ClearPlayerInAttackZone() { playerInAttackZone = false; }
    // True when it began a new attack.
    bool ForceCheckAttackCondition();
    void OnAttackCompleted() { isAttackInProgress = false; }
    bool IsAttackInProgress() const { return isAttackInProgress; }

private:
    bool BeginAttack();

    engine::Ref<EnemyBase> enemy;
    engine::Ref<Hulk> hulk;
    bool playerInAttackZone = false;
    bool isAttackInProgress = false;
};

}  // namespace Tarrowin::Characters::Enemies
