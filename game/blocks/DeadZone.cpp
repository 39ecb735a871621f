#include "blocks/DeadZone.h"

#include "characters/Hero.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Blocks {

void DeadZone::Start() {
    m_BoxCollider.Reset(GetComponent<engine::BoxCollider>());
    if (!m_BoxCollider) m_BoxCollider.Reset(&GetGameObject().AddComponent<engine::BoxCollider>());
    m_BoxCollider->SetIsTrigger(true);
}

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    auto* hero = other.GetComponentInParent<Characters::Hero>();
    if (!hero) return;
    // The protected hero's lift out of the zone belongs to the climbing mode; in a hand-built
    // level the protection alone lets it pass.
    if (!hero->IsInvincible()) hero->OnAttackedByEnemy();
}

void DeadZone::Register(engine::TypeRegistry& registry) { registry.Register<DeadZone>("Tarrowin::Blocks::DeadZone"); }

}  // namespace Tarrowin::Blocks
