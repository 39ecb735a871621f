/*
 * Looks for the hero along a ray on each update and latches the first clear sighting. After that
 * Update returns early, so the stored point stays fixed until ResetAttackState arms the search
 * again.
 */
#include "characters/enemies/FlyEnemyAttackDetectionStrategy.h"

#include <glm/gtx/norm.hpp>

#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tarrowin::Characters::Enemies {

void FlyEnemyAttackDetectionStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    Hero* hero = Hero::Instance();
    // The hero is looked up once, here. If there is none yet, Update finds nothing to look for.
    heroTransform.Reset(hero ? &hero->GetTransform() : nullptr);
}

void FlyEnemyAttackDetectionStrategy::Update() {
    if (attackTriggered || !heroTransform || !enemy) return;
    const glm::vec3 from = enemy->GetTransform().Position();
    // Toward the hero's centre: a ray at its feet grazes the floor it stands on.
    const glm::vec3 toHero = heroTransform->Position() + Hero::centerOffset - from;
    // Normalizing a zero vector would give an invalid direction, so a flier exactly at the hero's
    // centre skips this update.
    if (glm::length2(toHero) <= 0.0f) return;
    const auto hit = FirstSolidHit(from, glm::normalize(toHero), detectRange, engine::Physics::kDefaultRaycastLayers);
    // The first hit has to be the hero itself, so a wall in between hides it.
    if (!hit || !hit->collider->CompareTag("Player")) return;
    detectedHeroPosition = heroTransform->Position();
    heroDetected = attackTriggered = true;
}

glm::vec3 FlyEnemyAttackDetectionStrategy::GetAttackTargetPosition() {
    if (heroDetected) return detectedHeroPosition;
    // Before a sighting the target is the flier's own position, which gives no direction to
    // travel.
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

void FlyEnemyAttackDetectionStrategy::ResetAttackState() {
    heroDetected = attackTriggered = false;
    detectedHeroPosition = glm::vec3(0.0f);
}

}  // namespace Tarrowin::Characters::Enemies
