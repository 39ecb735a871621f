#include "characters/enemies/StrategySupport.h"

#include "characters/enemies/EnemyBase.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Tarrowin::Characters::Enemies {

engine::GameObject* FindPlayerObject() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindWithTag("Player") : nullptr;
}

glm::vec3 PlayerPositionOr(const EnemyBase* enemy) {
    if (engine::GameObject* player = FindPlayerObject()) return player->GetTransform().Position();
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace Tarrowin::Characters::Enemies
