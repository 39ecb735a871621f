/*
 * Turns reports of the hero's presence in the zone into attacks. The change from outside to inside
 * begins one at once, and ForceCheckAttackCondition begins the next while the hero stays. Both
 * routes are barred by isAttackInProgress until OnAttackCompleted or OnDisable lowers it.
 */
#include "characters/enemies/HulkAttackDetectionStrategy.h"

#include "characters/enemies/Hulk.h"
#include "characters/enemies/StrategySupport.h"

namespace Tarrowin::Characters::Enemies {

void HulkAttackDetectionStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    hulk.Reset(dynamic_cast<Hulk*>(&owner));
}

glm::vec3 HulkAttackDetectionStrategy::GetAttackTargetPosition() { return PlayerPositionOr(enemy.Get()); }

void HulkAttackDetectionStrategy::SetPlayerInAttackZone(bool inZone) {
    // Worked out before the flag is overwritten, so three reports of true in a row begin one
    // attack, not three.
    const bool entered = inZone && !playerInAttackZone;
    playerInAttackZone = inZone;
    if (entered && !isAttackInProgress) BeginAttack();
}

bool HulkAttackDetectionStrategy::ForceCheckAttackCondition() {
    return playerInAttackZone && !isAttackInProgress && BeginAttack();
}

bool HulkAttackDetectionStrategy::BeginAttack() {
    isAttackInProgress = true;
    if (Hulk* owner = hulk.Get()) owner->StartAttackPrepare();
    return true;
}

}  // namespace Tarrowin::Characters::Enemies
