#include "characters/enemies/StrategySupport.h"

#include "characters/enemies/EnemyBase.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tarrowin::Characters::Enemies {

engine::GameObject* FindPlayerObject() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindWithTag("Player") : nullptr;
}

glm::vec3 PlayerPositionOr(const EnemyBase* enemy) {
    if (engine::GameObject* player = FindPlayerObject()) return player->GetTransform().Position();
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

std::optional<engine::RaycastHit> FirstSolidHit(const glm::vec3& origin, const glm::vec3& direction, float distance, int layerMask) {
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction, distance, layerMask))
        if (hit.collider && !hit.collider->IsTrigger()) return hit;
    return std::nullopt;
}

}  // namespace Tarrowin::Characters::Enemies
