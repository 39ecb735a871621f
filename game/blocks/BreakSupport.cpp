/*
 * Helps breakable blocks fall apart: one function works out which way a hit pushes, the other sets
 * the pieces loose along it. Loosened pieces are triggers at first, and a task per piece makes
 * them solid again.
 */
#include "blocks/BreakSupport.h"

#include <glm/gtx/norm.hpp>

#include "characters/Hero.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/PhysicsUtils.h"

namespace Tarrowin::Blocks {

namespace {
constexpr float kBreakForce = 8.0f;
constexpr float kBreakRandomness = 1.5f;
constexpr float kPassThroughSeconds = 0.5f;

// Taken by value, so the reference lives in the coroutine across the wait; it is tested afterwards
// because the piece may be gone by then.
engine::Task SolidAfter(engine::Ref<engine::Collider> piece) {
    co_await engine::Seconds{kPassThroughSeconds};
    if (piece) piece->SetIsTrigger(false);
}
}  // namespace

glm::vec3 HeroHitDirection(const engine::Component& self, engine::Collider& other) {
    auto* hero = other.GetComponentInParent<Characters::Hero>();
    if (!hero) hero = other.GetComponentInChildren<Characters::Hero>();
    // A squared length, so the hero's movement counts from a length of 0.1 up: 0.2 squares to 0.04
    // and passes, 0.05 to 0.0025 and falls back to the two positions.
    if (hero && glm::length2(hero->MoveDirection()) > 0.01f)
        return Characters::Enemies::DirectionOrZero(glm::vec3(0.0f), hero->MoveDirection());
    return Characters::Enemies::DirectionOrZero(self.GetTransform().Position(), other.GetTransform().Position());
}

void ReleasePieces(engine::Component& owner, engine::GameObject& root, const engine::Collider* own, const glm::vec3& direction) {
    for (engine::Rigidbody* body : root.GetComponentsInChildren<engine::Rigidbody>()) {
        // Made dynamic before the push, since a kinematic body does not respond to forces.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        Utils::PhysicsUtils::ApplyHitForce(body, direction, kBreakForce, kBreakRandomness);
        auto* piece = body->GetComponent<engine::Collider>();
        // The block's own collider keeps its state, though its body has been pushed like the rest.
        if (!piece || piece == own) continue;
        piece->SetEnabled(true);
        piece->SetIsTrigger(true);
        owner.StartTask(SolidAfter(engine::Ref<engine::Collider>(piece)));
    }
}

}  // namespace Tarrowin::Blocks
