/*
 * Gives Electro the hero's position from a transform fetched once in Initialize. If there was no
 * hero then, the target is the world origin until Initialize runs again.
 */
#include "characters/enemies/ElectroAttackDetectionStrategy.h"

#include "characters/Hero.h"
#include "characters/enemies/Electro.h"
#include "engine/core/Transform.h"

namespace Tarrowin::Characters::Enemies {

void ElectroAttackDetectionStrategy::Initialize(EnemyBase& owner) {
    electro.Reset(dynamic_cast<Electro*>(&owner));
    if (Hero* hero = Hero::Instance()) heroTransform.Reset(&hero->GetTransform());
}

glm::vec3 ElectroAttackDetectionStrategy::GetAttackTargetPosition() {
    engine::Transform* hero = heroTransform.Get();
    return hero ? hero->Position() : glm::vec3(0.0f);
}

}  // namespace Tarrowin::Characters::Enemies
