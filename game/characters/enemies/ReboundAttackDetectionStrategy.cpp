/*
 * Follows the hero through the shield with three flags. Entering the zone raises
 * playerInAttackZone and isAttackInProgress and slows the hero; leaving undoes this.
 * TriggerRepelEffect throws the hero back, lifts the slowdown and raises hasTriggeredRepel, which
 * mutes zone reports until ClearAfterRepel lowers all three flags. The next report of the hero
 * inside then begins a new round.
 */
#include "characters/enemies/ReboundAttackDetectionStrategy.h"

#include <glm/gtx/norm.hpp>

#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/core/Transform.h"

namespace Tarrowin::Characters::Enemies {

// ClearAfterRepel writes to this object's flags when it wakes, so it must not outlive it.
ReboundAttackDetectionStrategy::~ReboundAttackDetectionStrategy() {
    if (clearTask.IsRunning() && enemy) enemy->StopTask(clearTask);
}

void ReboundAttackDetectionStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    engine::GameObject* player = FindPlayerObject();
    heroComponent.Reset(player ? player->GetComponent<Hero>() : nullptr);
}

void ReboundAttackDetectionStrategy::SetPlayerInAttackZone(bool inZone) {
    // Just after a blow a report of the hero inside would put the slowdown back on while it is
    // being thrown.
    if (hasTriggeredRepel) return;
    if (inZone && isAttackInProgress) return;  // staying inside changes nothing more
    playerInAttackZone = inZone;
    hasTriggeredRepel = false;
    isAttackInProgress = inZone;
    if (Hero* hero = heroComponent.Get()) {
        hero->SetShieldSlowdown(inZone);
        hero->SetShieldEffectState(inZone);
    }
}

bool ReboundAttackDetectionStrategy::IsPlayerInAttackRange() {
    // False during an attack, so a hero who stays inside does not call for another on top of it.
    return playerInAttackZone && enemy && !enemy->IsAttacking() && !hasTriggeredRepel;
}

void ReboundAttackDetectionStrategy::TriggerRepelEffect() {
    Hero* hero = heroComponent.Get();
    if (hasTriggeredRepel || !hero || !enemy) return;
    // Either condition is enough: a hero who left the zone after the enemy's attack began is still
    // thrown back.
    if (!isAttackInProgress && !enemy->IsAttacking()) return;
    // Raised before the hero is touched; a further call before the clearing task has run returns
    // at the top.
    hasTriggeredRepel = true;
    glm::vec3 forward = enemy->GetTransform().Forward();
    // A zero vector has no direction to normalise and is passed on as it is.
    if (glm::length2(forward) > 0.0f) forward = glm::normalize(forward);
    hero->GetRepelledByShield(forward);
    hero->SetShieldSlowdown(false);
    hero->SetShieldEffectState(false);
    clearTask = enemy->StartTask(ClearAfterRepel());
}

engine::Task ReboundAttackDetectionStrategy::ClearAfterRepel() {
    co_await engine::Seconds{0.01f};
    // A hero still inside is noticed again by the zone's next stay report.
    hasTriggeredRepel = false;
    isAttackInProgress = false;
    playerInAttackZone = false;
}

void ReboundAttackDetectionStrategy::ResetAllStates() {
    hasTriggeredRepel = false;
    isAttackInProgress = false;
    playerInAttackZone = false;
}

// The slowdown and shield effect are held by the hero, so lowering the flags here would not lift
// them; each is switched off on the hero as well.
void ReboundAttackDetectionStrategy::OnDisable() {
    ResetAllStates();
    if (Hero* hero = heroComponent.Get()) {
        hero->SetShieldSlowdown(false);
        hero->SetShieldEffectState(false);
        hero->ForceResetShieldStates();
    }
}

glm::vec3 ReboundAttackDetectionStrategy::GetAttackTargetPosition() { return PlayerPositionOr(enemy.Get()); }

}  // namespace Tarrowin::Characters::Enemies
