/*
 * Ties the boss's parts together and keeps the two flags they share. The movement strategy drives
 * the cycle and sets the invincible and charging flags; the detection strategy reads them to find
 * a touch during a rush, and strikes are turned away while the invincible flag is up. The bar and
 * star calls pass straight to the UI manager and the particle system, and do nothing when that
 * object is absent. A strike that leaves some health makes the movement strategy break off and
 * wind up again later.
 */
#include "characters/enemies/RhinoRunner.h"

#include "characters/enemies/RhinoRunnerAttackDetectionStrategy.h"
#include "characters/enemies/RhinoRunnerMovementStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "screens/boss/BossUIManager.h"

namespace Tarrowin::Characters::Enemies {

void RhinoRunner::Start() {
    EnemyBase::Start();
    InitializeBossUI();
    InitializeStunEffect();
}

// Each raw pointer is taken before the move, which empties the local owner. Detection comes first
// because the movement strategy's Initialize starts the loop, and the loop looks it up through
// Detection().
void RhinoRunner::InitializeStrategies() {
    auto detection = std::make_unique<RhinoRunnerAttackDetectionStrategy>();
    rhinoAttackStrategy = detection.get();
    attackDetectionStrategy = std::move(detection);
    attackDetectionStrategy->Initialize(*this);
    auto movement = std::make_unique<RhinoRunnerMovementStrategy>();
    rhinoMovementStrategy = movement.get();
    movementStrategy = std::move(movement);
    movementStrategy->Initialize(*this);
}

// The object is switched on but emptied, so no stars show until PlayStunEffect.
void RhinoRunner::InitializeStunEffect() {
    engine::ParticleSystem* stars = stunnedCirclingStars.Get();
    if (!stars) return;
    stars->GetGameObject().SetActive(true);
    stars->Stop();
    stars->Clear();
}

// Only x is fixed; y and z follow the boss, so the endpoint lies at its present height and depth.
glm::vec3 RhinoRunner::GetLeftEndpointPosition() const {
    const glm::vec3 p = GetTransform().Position();
    return {leftEndpointX, p.y, p.z};
}

glm::vec3 RhinoRunner::GetRightEndpointPosition() const {
    const glm::vec3 p = GetTransform().Position();
    return {rightEndpointX, p.y, p.z};
}

void RhinoRunner::UpdateMovementEndpoints() {
    if (rhinoMovementStrategy) rhinoMovementStrategy->UpdateEndpointPositions();
}

void RhinoRunner::StartBossCharging() {
    // The bar gets the same chargeTime that the movement loop waits, which keeps the two in step.
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StartCharging(chargeTime);
}

void RhinoRunner::ClearCharging() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StopCharging();
}

void RhinoRunner::ResetChargingToEmptyAndShow() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->ResetChargingToEmptyAndShow();
}

void RhinoRunner::SetChargingFullAndShow() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->SetChargingFullAndShow();
}

void RhinoRunner::PlayStunEffect() {
    engine::ParticleSystem* stars = stunnedCirclingStars.Get();
    if (!stars) return;
    if (!stars->GetGameObject().ActiveSelf()) stars->GetGameObject().SetActive(true);
    stars->Play();
}

void RhinoRunner::StopStunEffect() {
    engine::ParticleSystem* stars = stunnedCirclingStars.Get();
    if (!stars) return;
    stars->Stop();
    // Stop only ends the emission; Clear takes away the stars still in the air.
    stars->Clear();
}

// Invincibility is not touched here: the stun that follows a rush lowers it.
void RhinoRunner::ForceStopChargeAndMovement() {
    isChargingState = false;
    if (rhinoMovementStrategy) rhinoMovementStrategy->StopCharging();
}

void RhinoRunner::OnPlayerAttackEnemyHandler(engine::GameObject* enemyObj) {
    if (!isInvincibleState) BossEnemy::OnPlayerAttackEnemyHandler(enemyObj);
}

// The boss may die in mid-stun, with the stars still circling.
void RhinoRunner::OnBossDeath() {
    BossEnemy::OnBossDeath();
    StopStunEffect();
}

void RhinoRunner::PlayHit() {
    if (isInvincibleState) return;
    // A strike refused here changes nothing further, and FinishStrike is skipped too.
    if (!AcceptStrike()) return;
    // Health is read after AcceptStrike, and zero or less takes the death path, without the hit
    // animation, the repelling or the restart.
    if (currentHealth <= 0) {
        OnBossDeath();
        EnemyBase::PlayHit();
    } else {
        PlayHitAnimation("Hit Front");
        RepelHeroOnEarlyHits();
        // Breaks off the wind-up or stun the strike landed in, so the boss begins its cycle again
        // after the delay.
        if (rhinoMovementStrategy) rhinoMovementStrategy->InterruptAndRestartReadingWithDelay(attackInterruptDelay);
    }
    FinishStrike();
}

void RhinoRunner::ResetState() {
    // Tasks are stopped before the flags are cleared, so a rush under way does not carry on into
    // the reset state.
    StopAllTasks();
    isInvincibleState = isChargingState = false;
    ResetBossCounters();
    EnemyBase::ResetState();
    ResetBossUI();
}

void RhinoRunner::Register(engine::TypeRegistry& registry) {
    registry.Register<RhinoRunner>("Tarrowin::Characters::Enemies::RhinoRunner")
        .Base<BossEnemy>()
        .Field("chargeTime", &RhinoRunner::chargeTime)
        .Field("rushSpeed", &RhinoRunner::rushSpeed)
        .Field("attackInterruptDelay", &RhinoRunner::attackInterruptDelay)
        .Field("leftEndpointX", &RhinoRunner::leftEndpointX)
        .Field("rightEndpointX", &RhinoRunner::rightEndpointX)
        .Field("stunnedCirclingStars", &RhinoRunner::stunnedCirclingStars);
}

}  // namespace Tarrowin::Characters::Enemies
