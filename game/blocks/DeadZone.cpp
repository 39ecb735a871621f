/*
 * Decides what happens when the hero enters a hazard volume. Without protection the hero takes the
 * hit; with it, the outcome depends on whether vertical mode is active, where the hero is placed
 * above the volume and bounced. Start makes sure a trigger box exists, and that same box later
 * supplies the height to lift to.
 */
#include "blocks/DeadZone.h"

#include <algorithm>

#include "characters/Hero.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/VerticalLevelManager.h"
#include "foundation/SkillManager.h"

namespace Tarrowin::Blocks {
namespace {
constexpr float kLiftClearance = 0.5f;
}  // namespace

void DeadZone::Start() {
    m_BoxCollider.Reset(GetComponent<engine::BoxCollider>());
    if (!m_BoxCollider) m_BoxCollider.Reset(&GetGameObject().AddComponent<engine::BoxCollider>());
    m_BoxCollider->SetIsTrigger(true);
}

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    auto* hero = other.GetComponentInParent<Characters::Hero>();
    if (!hero) return;
    // Without a skill manager the strength skill counts as inactive, so only the hero's own
    // invincibility can protect.
    const auto* skills = ::SkillManager::TryGet();
    const bool strength = skills && skills->IsStrengthSkillActive();
    if (!strength && !hero->IsInvincible()) {
        hero->OnAttackedByEnemy();
        return;
    }
    // A protected climber is lifted clear of the rising hazard and bounced up; in a hand-built
    // level the protection alone lets it pass.
    const auto* climb = Managers::VerticalLevelManager::TryGet();
    if (!climb || !climb->IsVerticalModeActive()) return;
    LiftAbove(*hero);
    hero->ForceBounceUp();
}

// World height of the centre of the box's top face. With a local centre y of 1 and a size y of 4
// the local top is 3, which TransformPoint then carries into world space.
float DeadZone::VolumeTop() {
    engine::BoxCollider* box = m_BoxCollider.Get();
    if (!box) return GetTransform().Position().y;
    const glm::vec3 top = box->Center() + glm::vec3(0.0f, box->Size().y * 0.5f, 0.0f);
    return box->GetTransform().TransformPoint(top).y;
}

void DeadZone::LiftAbove(Characters::Hero& hero) {
    glm::vec3 position = hero.GetTransform().Position();
    // The maximum means the hero is never pulled down: with the top at 3, a hero at 2 goes to 3.5
    // and one at 4 stays at 4.
    position.y = std::max(position.y, VolumeTop() + kLiftClearance);
    hero.GetTransform().SetPosition(position);
    // The body gets the same position as the transform so that the two agree.
    if (auto* body = hero.GetComponent<engine::Rigidbody>()) body->SetPosition(position);
}

void DeadZone::Register(engine::TypeRegistry& registry) { registry.Register<DeadZone>("Tarrowin::Blocks::DeadZone"); }

}  // namespace Tarrowin::Blocks
