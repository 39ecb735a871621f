/*
 * Tests the boss's collider box against the hero on each Update while both the charging and the
 * invincible flags are up. An overlap with a collider tagged Player leads to HitHero, which
 * strikes the hero and stops the rush. hasHitHero bars a second hit until charging has ended.
 */
#include "characters/enemies/RhinoRunnerAttackDetectionStrategy.h"

#include "characters/Hero.h"
#include "characters/enemies/RhinoRunner.h"
#include "characters/enemies/RhinoRunnerMovementStrategy.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Tarrowin::Characters::Enemies {

void RhinoRunnerAttackDetectionStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    rhinoRunner.Reset(dynamic_cast<RhinoRunner*>(&owner));
    if (Hero* hero = Hero::Instance()) heroTransform.Reset(&hero->GetTransform());
    heroLayer = engine::LayerMask::GetMask({"Hero"});
    // A mask of zero names no layer, so the box test then takes in all layers and relies on the
    // Player tag alone.
    useHeroLayerMask = heroLayer != 0;
}

void RhinoRunnerAttackDetectionStrategy::Update() { CheckChargingCollision(); }

void RhinoRunnerAttackDetectionStrategy::CheckChargingCollision() {
    RhinoRunner* owner = rhinoRunner.Get();
    if (!owner) return;
    // Both flags are needed: a stopped rush lowers charging at once but stays invincible until the
    // stun begins, and in that gap the boss must do no harm.
    if (!(owner->IsCharging() && owner->IsInvincible())) {
        // While charging is still up the mark is kept, so losing invincibility in mid-rush does
        // not allow a second hit.
        if (!owner->IsCharging()) hasHitHero = false;
        return;
    }
    if (hasHitHero) return;
    engine::Collider* body = owner->GetSelfCollider();
    if (!body) return;
    const engine::Bounds bounds = body->Bounds();
    const int mask = useHeroLayerMask ? heroLayer : engine::Physics::kAllLayers;
    for (engine::Collider* c :
         engine::Physics::OverlapBox(bounds.center, bounds.extents, owner->GetTransform().Rotation(), mask)) {
        // The box can also catch the track or the boss's own body, above all when no hero layer
        // narrows it.
        if (!c->CompareTag("Player")) continue;
        HitHero();
        hasHitHero = true;
        return;
    }
}

// Falls back to the enemy's own position without a hero, and to the origin without either.
glm::vec3 RhinoRunnerAttackDetectionStrategy::GetAttackTargetPosition() {
    if (engine::Transform* hero = heroTransform.Get()) return hero->Position();
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

void RhinoRunnerAttackDetectionStrategy::HitHero() {
    Hero* hero = Hero::Instance();
    if (!hero) return;
    engine::Log::Info("RhinoRunner冲撞命中主角！");
    hero->OnAttackedByEnemy();
    // Stopping the charge ends the rush wait in RhinoMovementLoop, so the boss is stunned where it
    // struck and not at the end of the track.
    if (RhinoRunner* owner = rhinoRunner.Get())
        if (RhinoRunnerMovementStrategy* movement = owner->Movement()) movement->StopCharging();
}

}  // namespace Tarrowin::Characters::Enemies
