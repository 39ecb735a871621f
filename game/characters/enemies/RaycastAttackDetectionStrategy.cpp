/*
 * Casts a ray towards the hero on each Update and adds up the time for which the hero is the first
 * solid thing hit. When that reaches attackDelay, canAttack goes false, which
 * IsPlayerInAttackRange reports as ready to attack. Casting then rests until ResetAttackState
 * raises canAttack again.
 */
#include "characters/enemies/RaycastAttackDetectionStrategy.h"

#include <glm/gtx/norm.hpp>

#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace Tarrowin::Characters::Enemies {

void RaycastAttackDetectionStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    engine::GameObject* player = FindPlayerObject();
    heroTarget.Reset(player ? &player->GetTransform() : nullptr);
}

void RaycastAttackDetectionStrategy::Update() {
    engine::Transform* hero = heroTarget.Get();
    if (!canAttack || !hero || !enemy) return;
    engine::Transform& self = enemy->GetTransform();
    const glm::vec3 position = self.Position();
    const glm::vec3 toHero = hero->Position() - position;
    // Normalising a zero vector gives NaN, so a hero exactly at the enemy's position yields a zero
    // direction.
    const glm::vec3 direction = glm::length2(toHero) > 0.0f ? glm::normalize(toHero) : glm::vec3(0.0f);
    // The start is raised by 0.4 but the direction is measured from the unraised position, so the
    // ray runs parallel to the line between the two, 0.4 above it.
    const auto hit = FirstSolidHit(position + glm::vec3(0.0f, 0.4f, 0.0f), direction, detectRange, engine::Physics::kAllLayers);
    if (!hit || !hit->collider || !hit->collider->CompareTag("Player")) {
        heroDetectTime = 0.0f;  // the sight must be unbroken
        return;
    }
    self.SetEulerAngles(hero->Position().x > position.x ? glm::vec3(0.0f, 270.0f, 0.0f) : glm::vec3(0.0f));
    heroDetectTime += engine::Time::DeltaTime();
    // With a delay of 1.0 and frames of 0.25 s, the fourth sighted frame in a row completes the
    // count.
    if (heroDetectTime >= attackDelay) {
        canAttack = false;
        heroDetectTime = 0.0f;
    }
}

glm::vec3 RaycastAttackDetectionStrategy::GetAttackTargetPosition() {
    if (engine::Transform* hero = heroTarget.Get()) return hero->Position();
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace Tarrowin::Characters::Enemies
