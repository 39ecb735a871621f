/*
 * Turns animation events, registered by name, into gameplay calls: Raise1 searches a sphere around
 * the attack point and reports the blow to the hero, while Raise2 finds the shield enemy above
 * this object and triggers its strategy's repel effect.
 */
#include "characters/enemies/AttackAnimationListener.h"

#include <array>

#include "characters/Hero.h"
#include "characters/enemies/ReboundAttackDetectionStrategy.h"
#include "characters/enemies/ShieldEnemy.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::ReboundAttackDetectionStrategy;
using Tarrowin::Characters::Enemies::ShieldEnemy;

void AttackAnimationListener::Awake() {
    // A point already set through the registered field is kept. If the child is not found either,
    // Raise1 falls back to this object's own position.
    if (!attackPoint) attackPoint.Reset(GetTransform().Find("DamagePoint"));
}

void AttackAnimationListener::Raise1() {
    const glm::vec3 centre = attackPoint ? attackPoint->Position() : GetTransform().Position();
    // A fixed buffer on the stack, so that at most three colliders are considered per blow.
    std::array<engine::Collider*, 3> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, attackRadius, found, playerLayer);
    for (int i = 0; i < count; ++i) {
        engine::Collider* c = found[static_cast<std::size_t>(i)];
        // The layer mask narrows the search, but the tag decides, and the Hero must sit on the
        // same object as the collider.
        if (!c || !c->CompareTag("Player")) continue;
        if (Hero* hero = c->GetComponent<Hero>()) hero->OnAttackedByEnemy();
    }
}

void AttackAnimationListener::Raise2() {
    ShieldEnemy* shield = GetComponentInParent<ShieldEnemy>(true);
    if (!shield) {
        engine::Log::Warning("未找到ShieldEnemy组件");
        return;
    }
    // The cast gives null for another kind of strategy and for no strategy at all, so either case
    // ends in the warning.
    if (auto* rebound = dynamic_cast<ReboundAttackDetectionStrategy*>(shield->GetAttackDetectionStrategy()))
        rebound->TriggerRepelEffect();
    else
        engine::Log::Warning("ShieldEnemy的攻击策略不是ReboundAttackDetectionStrategy类型");
}

void AttackAnimationListener::Register(engine::TypeRegistry& registry) {
    registry.Register<AttackAnimationListener>("AttackAnimationListener")
        .Field("attackRadius", &AttackAnimationListener::attackRadius)
        .Field("playerLayer", &AttackAnimationListener::playerLayer)
        .Field("attackPoint", &AttackAnimationListener::attackPoint)
        .Method("Raise1", &AttackAnimationListener::Raise1)
        .Method("Raise2", &AttackAnimationListener::Raise2);
}
