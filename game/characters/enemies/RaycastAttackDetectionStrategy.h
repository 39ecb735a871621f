/*
 * Keeps a small latch around the sight timer: Update counts and closes it, IsPlayerInAttackRange
 * reads it, and ResetAttackState opens it for the next round.
 */
#pragma once
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "engine/core/Ref.h"

namespace engine { class Transform; }

namespace Tarrowin::Characters::Enemies {

// Line of sight: the enemy attacks once it has seen the hero without a break for attackDelay.
class RaycastAttackDetectionStrategy : public IAttackDetectionStrategy {
public:
    void Initialize(EnemyBase& owner) override;
    void Update() override;
    void OnDisable() override { ResetAttackState(); }
    // Once reached, this holds even if the hero steps out of sight, until ResetAttackState.
    bool IsPlayerInAttackRange() override { return !canAttack && heroTarget; }
    glm::vec3 GetAttackTargetPosition() override;

    void SetDetectionParameters(float range, float delay) {
        detectRange = range;
        attackDelay = delay;
    }
    void ResetAttackState() {
        // The timer is cleared together with the latch, so a new attack needs the full delay
        // again.
        canAttack = true;
        heroDetectTime = 0.0f;
    }
    float HeroDetectTime() const { return heroDetectTime; }

private:
    engine::Ref<EnemyBase> enemy;
    engine::Ref<engine::Transform> heroTarget;
    float detectRange = 10.0f;
    float attackDelay = 1.0f;
    float heroDetectTime = 0.0f;
    // True while still watching; false once the hero has been seen for long enough.
    bool canAttack = true;
};

}  // namespace Tarrowin::Characters::Enemies
