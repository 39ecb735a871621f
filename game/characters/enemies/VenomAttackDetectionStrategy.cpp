/*
 * Tests by raycast whether the boss can see the hero and keeps the latest answer for the moment of
 * attack. Update refreshes the answer only while the boss charges; once charging has ended,
 * IsPlayerInAttackRange reads it and Venom passes it to the tentacles. SetAttackPhase with Execute
 * calls straight back into Venom, so the phase change and the firing happen in one call.
 * ResetAttackState must run between attacks, or the old sighting would carry over.
 */
#include "characters/enemies/VenomAttackDetectionStrategy.h"

#include "characters/Hero.h"
#include "characters/enemies/StrategySupport.h"
#include "characters/enemies/Venom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Tarrowin::Characters::Enemies {

void VenomAttackDetectionStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    venom.Reset(dynamic_cast<Venom*>(&owner));
    if (Hero* hero = Hero::Instance()) heroTransform.Reset(&hero->GetTransform());
    heroLayer = engine::LayerMask::GetMask({"Hero"});
    // With an empty mask the layer test could never match, so CheckHeroInRange compares the tag
    // instead.
    useHeroLayerMask = heroLayer != 0;
}

void VenomAttackDetectionStrategy::Update() {
    if (Venom* owner = venom.Get(); owner && owner->IsCharging()) CheckHeroInRange();
}

void VenomAttackDetectionStrategy::CheckHeroInRange() {
    // The hero may not have existed yet during Initialize, so the lookup is repeated until it
    // succeeds.
    if (!heroTransform)
        if (Hero* hero = Hero::Instance()) heroTransform.Reset(&hero->GetTransform());
    engine::Transform* hero = heroTransform.Get();
    if (!hero || !enemy) return;
    const glm::vec3 at = enemy->GetTransform().Position();
    const auto hit =
        engine::Physics::Raycast(at + glm::vec3(0.0f, 0.5f, 0.0f), DirectionOrZero(at, hero->Position()), detectRange);
    if (!hit || !hit->collider) {
        // A miss wipes an earlier sighting, so a hero who leaves range or sight before the charge
        // ends is not targeted.
        isPlayerDetected = false;
        return;
    }
    const engine::GameObject& seen = hit->collider->GetGameObject();
    // The layer number becomes a bit: layer 6 gives 1 << 6 = 64, which matches only if the mask
    // contains 64. Whatever the ray hits first decides, so an obstacle in front of the hero yields
    // false.
    isPlayerDetected = useHeroLayerMask ? ((1 << seen.Layer()) & heroLayer) != 0 : hit->collider->CompareTag("Player");
}

bool VenomAttackDetectionStrategy::IsPlayerInAttackRange() {
    const Venom* owner = venom.Get();
    return isPlayerDetected && owner && !owner->IsCharging() && owner->HasCompletedCharging() && !hasExecutedAttack;
}

glm::vec3 VenomAttackDetectionStrategy::GetAttackTargetPosition() {
    if (engine::Transform* hero = heroTransform.Get()) return hero->Position();
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

void VenomAttackDetectionStrategy::StartThreePhaseAttack() {
    if (hasExecutedAttack) return;
    currentPhase = AttackPhase::Prepare;
    hasExecutedAttack = true;
    if (Venom* owner = venom.Get()) owner->StartAttackPrepare();
}

void VenomAttackDetectionStrategy::SetAttackPhase(AttackPhase phase) {
    currentPhase = phase;
    if (phase == AttackPhase::Execute) ExecuteTentacleAttack();
}

void VenomAttackDetectionStrategy::ExecuteTentacleAttack() {
    if (Venom* owner = venom.Get()) owner->ExecuteTentacleAttack();
}

void VenomAttackDetectionStrategy::ResetAttackState() {
    currentPhase = AttackPhase::None;
    isPlayerDetected = hasExecutedAttack = false;
}

}  // namespace Tarrowin::Characters::Enemies
