#pragma once
#include "characters/enemies/BossEnemy.h"

namespace Tarrowin::Weapons {
class TentacleManager;
}

namespace Tarrowin::Characters::Enemies {

class VenomAttackDetectionStrategy;
class VenomMovementStrategy;

// A boss that walks a short track and, at each end, prepares, charges while watching for the
// hero, then lashes out with a ring of tentacles and, when it saw the hero, one aimed at them.
// Every strike that does not kill it provokes a counterattack.
class Venom : public BossEnemy {
public:
    static constexpr const char* ANIM_PARAM_IS_HOLDING = "isHolding";
    static constexpr const char* ANIM_PARAM_ATTACK_PHASE = "attackPhase";
    static constexpr float kPrepareSeconds = 0.5f;
    static constexpr float kCounterattackDelay = 0.5f;

    void PlayHit() override;
    void ResetState() override;

    void StartAttackPrepare();
    void StartThreePhaseAttack() { StartAttackPrepare(); }
    void ExecuteTentacleAttack();
    void CompleteThreePhaseAttack();
    void InterruptAllStates();
    void StartHitTriggeredAttack();
    void StartBossCharging();
    void StopBossCharging();
    void SetCharging(bool charging);
    bool IsCharging() const { return isCharging; }
    bool HasCompletedCharging() const { return hasCompletedCharging; }
    bool IsInThreePhaseAttack() const { return isInThreePhaseAttack; }
    bool IsHitTriggeredAttack() const { return isHitTriggeredAttack; }
    float GetChargeTime() const { return chargeTime; }
    Weapons::TentacleManager* GetTentacleManager() const { return tentacleManager.Get(); }
    VenomMovementStrategy* Movement() const { return venomMovementStrategy; }
    VenomAttackDetectionStrategy* Detection() const { return venomAttackStrategy; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void InitializeStrategies() override;
    void HandleAttackLogic() override;
    void OnBossDeath() override;

private:
    void InitializeTentacleManager();
    void ClearAttackAnimation();
    engine::Task AttackSequence();
    engine::Task DelayedHitTriggeredAttack();
    engine::Task ResumeMovementAfterHitTriggeredAttack();

    float chargeTime = 2.0f;
    float attackRange = 8.0f;
    engine::Ref<Weapons::TentacleManager> tentacleManager;
    bool isCharging = false;
    bool hasCompletedCharging = false;
    bool isInThreePhaseAttack = false;
    bool isHitTriggeredAttack = false;
    VenomMovementStrategy* venomMovementStrategy = nullptr;
    VenomAttackDetectionStrategy* venomAttackStrategy = nullptr;
};

}  // namespace Tarrowin::Characters::Enemies
