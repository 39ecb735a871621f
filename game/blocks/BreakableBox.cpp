/*
 * Turns a wooden box from a motionless trigger into loose debris. Start makes the body kinematic
 * and the collider a trigger, so the hero passes into the box instead of bumping against it. That
 * entry, or a direct call, reaches Break, which hands the pieces to ReleasePieces and schedules
 * destruction of the whole object.
 */
#include "blocks/BreakableBox.h"

#include "blocks/BreakSupport.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Blocks {

namespace {
constexpr float kGoneAfterSeconds = 2.0f;
}

void BreakableBox::Start() {
    rb.Reset(GetComponent<engine::Rigidbody>());
    collider1.Reset(GetComponent<engine::Collider>());
    if (rb) rb->SetIsKinematic(true);
    if (collider1) collider1->SetIsTrigger(true);
}

void BreakableBox::OnTriggerEnter(engine::Collider& other) {
    // Once isBroken is set, further entries are ignored, so a second contact does not replay the
    // break.
    if (isBroken || !other.CompareTag("Player")) return;
    lastHitDirection = HeroHitDirection(*this, other);
    Break(lastHitDirection);
}

void BreakableBox::Break(const glm::vec3& hitDirection) {
    isBroken = true;
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::WoodBreak);
    if (collider1) collider1->SetEnabled(false);
    ReleasePieces(*this, GetGameObject(), collider1.Get(), hitDirection);
    engine::Scene::Destroy(&GetGameObject(), kGoneAfterSeconds);
}

void BreakableBox::Register(engine::TypeRegistry& registry) { registry.Register<BreakableBox>("Tarrowin::Blocks::BreakableBox"); }

}  // namespace Tarrowin::Blocks
