#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Tarrowin::Characters { class Hero; }

namespace Tarrowin::Characters::Enemies {

// The shield: a hero inside the zone flies slowed down until the shield blow throws it back.
class ReboundAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    ~ReboundAttackDetectionStrategy() override;

    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    void OnDisable() override;
    bool IsPlayerInAttackRange() override;
    glm::vec3 GetAttackTargetPosition() override;

    void SetPlayerInAttackZone(bool inZone);
    // The shield blow, from the attack animation.
    void TriggerRepelEffect();
    void ResetAllStates();

    bool PlayerInAttackZone() const { return playerInAttackZone; }
    bool HasTriggeredRepel() const { return hasTriggeredRepel; }
    bool IsAttackInProgress() const { return isAttackInProgress; }

private:
    engine::Task ClearAfterRepel();

    engine::Ref<EnemyBase> enemy;
    bool playerInAttackZone = false;
    engine::Ref<Hero> heroComponent;
    bool hasTriggeredRepel = false;
    bool isAttackInProgress = false;
    engine::TaskHandle clearTask;
};

}  // namespace Tarrowin::Characters::Enemies
