/*
 * Holds the boss's tuning values and its two state flags, and offers the calls through which its
 * strategies steer it. The movement strategy reads times, speed and endpoints from here and writes
 * the flags back. The two strategies find each other through Movement and Detection.
 */
#pragma once
#include "characters/enemies/BossEnemy.h"

namespace engine {
class ParticleSystem;
}

namespace Tarrowin::Characters::Enemies {

class RhinoRunnerAttackDetectionStrategy;
class RhinoRunnerMovementStrategy;

// A boss that charges to and fro along a track: winds up while its bar fills, rushes
// invulnerably to the far end (deadly to touch), stands stunned, turns and winds up again.
class RhinoRunner : public BossEnemy {
public:
    // Invincibility decides first; the base class is asked only when it is down.
    bool CanBeAttacked() const override { return !isInvincibleState && EnemyBase::CanBeAttacked(); }
    void PlayHit() override;
    void ResetState() override;

    // Kept apart from SetCharging because the two end at different moments: charging as the rush
    // stops, invincibility as the stun begins.
    void SetInvincible(bool invincible) { isInvincibleState = invincible; }
    void SetCharging(bool charging) { isChargingState = charging; }
    float GetChargeTime() const { return chargeTime; }
    float GetRushSpeed() const { return rushSpeed; }
    bool IsCharging() const { return isChargingState; }
    bool IsInvincible() const { return isInvincibleState; }
    glm::vec3 GetLeftEndpointPosition() const;
    glm::vec3 GetRightEndpointPosition() const;
    void UpdateMovementEndpoints();
    void StartBossCharging();
    void ClearCharging();
    void ResetChargingToEmptyAndShow();
    void SetChargingFullAndShow();
    void PlayStunEffect();
    void StopStunEffect();
    void ForceStopChargeAndMovement();
    RhinoRunnerMovementStrategy* Movement() const { return rhinoMovementStrategy; }
    RhinoRunnerAttackDetectionStrategy* Detection() const { return rhinoAttackStrategy; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void InitializeStrategies() override;
    void OnPlayerAttackEnemyHandler(engine::GameObject* enemyObj) override;
    void OnBossDeath() override;

private:
    void InitializeStunEffect();

    float chargeTime = 0.6f;
    float rushSpeed = 4.0f;
    // Seconds between a strike that interrupts the boss and its next wind-up.
    float attackInterruptDelay = 0.5f;
    // World x values. With the defaults the track is 10 long, which rushSpeed 4 crosses in 2.5 s.
    float leftEndpointX = -5.0f;
    float rightEndpointX = 5.0f;
    bool isInvincibleState = false;
    bool isChargingState = false;
    // Not owning: the base class's strategy members hold these objects.
    RhinoRunnerMovementStrategy* rhinoMovementStrategy = nullptr;
    RhinoRunnerAttackDetectionStrategy* rhinoAttackStrategy = nullptr;
    engine::Ref<engine::ParticleSystem> stunnedCirclingStars;
};

}  // namespace Tarrowin::Characters::Enemies
