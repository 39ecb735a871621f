#pragma once
#include "characters/enemies/BossEnemy.h"

namespace Tarrowin::Weapons {
class ShockWave;
}

namespace Tarrowin::Characters::Enemies {

class HulkAttackDetectionStrategy;
class HulkMovementStrategy;

// A boss that paces about its spot and, when the hero steps into its zone, winds up while its
// bar fills and slams out a shock wave around itself. A strike cancels the wind-up and the wave.
class Hulk : public BossEnemy {
public:
    void PlayHit() override;
    void ResetState() override;

    void StartAttackPrepare();
    void StartChargingAttack();
    void ExecuteShockWaveAttack();
    void CompleteAttack();
    void StopCharging();
    void CancelAttackPrepare();
    void InterruptAndRestartWithDelay();
    bool IsChargingOrAttacking() const { return isCharging || isAttacking; }
    bool IsCharging() const { return isCharging; }
    void StartBossCharging();
    void StopBossCharging();
    Weapons::ShockWave* GetShockWave() const { return shockWave.Get(); }
    HulkMovementStrategy* Movement() const { return hulkMovementStrategy; }
    HulkAttackDetectionStrategy* Detection() const { return hulkAttackStrategy; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void InitializeStrategies() override;
    void HandleAttackLogic() override {}
    void StartAttack() override {}
    void UpdateBossHealthBar() override;
    void OnBossDeath() override;

private:
    void SetAttackFlag(bool attacking);
    engine::Task ChargingCoroutine();
    engine::Task CompleteAttackAfterDelay();
    engine::Task DelayedAttackCheck();
    engine::Task DelayedRestartMovementAndDetection();

    float chargeTime = 2.0f;
    float attackInterruptDelay = 1.0f;
    engine::Ref<Weapons::ShockWave> shockWave;
    bool isCharging = false;
    HulkMovementStrategy* hulkMovementStrategy = nullptr;
    HulkAttackDetectionStrategy* hulkAttackStrategy = nullptr;
};

}  // namespace Tarrowin::Characters::Enemies
