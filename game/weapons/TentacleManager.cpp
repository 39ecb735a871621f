/*
 * Runs one attack by handing shots to the tentacles found among the child components. The main one
 * is aimed at the player's position, while the decorative ones get directions spread around a
 * circle, all from the same root point. Each tentacle then animates itself; this code asks them
 * whether they are still active, waits for them or stops them.
 */
#include "weapons/TentacleManager.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "weapons/Tentacle.h"

namespace Tarrowin::Weapons {

void TentacleManager::Awake() {
    if (decorativeTentacles.empty()) FindAllTentacles();
}

// The first main tentacle found is taken only when none is set yet, so an assigned one wins.
// Further main tentacles go into neither place.
void TentacleManager::FindAllTentacles() {
    decorativeTentacles.clear();
    for (Tentacle* tentacle : GetComponentsInChildren<Tentacle>()) {
        if (!tentacle->IsMainTentacle()) decorativeTentacles.emplace_back(tentacle);
        else if (!mainTentacle) mainTentacle.Reset(tentacle);
    }
}

void TentacleManager::ExecuteTentacleAttack(bool hasDetectedPlayer, const glm::vec3& playerPosition) {
    engine::GameObject* root = tentaclePoint.Get();
    // Without a root object nothing fires. FireDecorativeTentacles relies on this check, since it
    // reads tentaclePoint without one.
    if (!root) {
        engine::Log::Warning("TentacleManager: TentaclePoint未设置！");
        return;
    }
    Tentacle* main = mainTentacle.Get();
    // A main tentacle still in its shot is left to finish instead of being restarted.
    if (hasDetectedPlayer && main && !main->IsShooting())
        main->FireMainTentacleToTarget(root->GetTransform().Position(), playerPosition);
    FireDecorativeTentacles();
}

void TentacleManager::FireDecorativeTentacles() {
    if (decorativeTentacles.empty()) {
        engine::Log::Warning("TentacleManager: 没有找到装饰触手！");
        return;
    }
    const glm::vec3 origin = tentaclePoint->GetTransform().Position();
    size_t index = 0;
    // Directions are dealt out in order, wrapping round the list. With 12 directions and 5
    // tentacles, the first five directions are used; at the sixth, tentacle 0 is already shooting
    // and is passed over. Tentacles beyond the number of directions stay idle.
    for (const glm::vec3& direction : GenerateCircularDirections(tentacleDirectionCount)) {
        if (index < decorativeTentacles.size()) {
            Tentacle* tentacle = decorativeTentacles[index].Get();
            if (tentacle && !tentacle->IsShooting()) tentacle->FireTentacle(origin, direction);
            ++index;
        }
        if (index >= decorativeTentacles.size()) index = 0;
    }
}

// Unit vectors in the xy plane, counter-clockwise from +x. A count of 12 gives steps of 30
// degrees, so index 3 points along +y. Zero or a negative count gives an empty list.
std::vector<glm::vec3> TentacleManager::GenerateCircularDirections(int directionCount) {
    std::vector<glm::vec3> directions;
    for (int i = 0; i < directionCount; ++i) {
        const float angle = glm::two_pi<float>() / static_cast<float>(directionCount) * static_cast<float>(i);
        directions.emplace_back(std::cos(angle), std::sin(angle), 0.0f);
    }
    return directions;
}

// Ends this component's own tasks as well as each tentacle's shot. Empty references are passed
// over.
void TentacleManager::ForceStopAllTentacles() {
    StopAllTasks();
    if (Tentacle* main = mainTentacle.Get()) main->ForceStop();
    for (const engine::Ref<Tentacle>& tentacle : decorativeTentacles)
        if (Tentacle* t = tentacle.Get()) t->ForceStop();
}

bool TentacleManager::HasActiveTentacles() const {
    if (const Tentacle* main = mainTentacle.Get(); main && main->IsActive()) return true;
    for (const engine::Ref<Tentacle>& tentacle : decorativeTentacles)
        if (const Tentacle* t = tentacle.Get(); t && t->IsActive()) return true;
    return false;
}

// Checks before it waits, so it finishes without losing a frame when nothing is active. Tentacles
// running back to the root still count as active.
engine::Task TentacleManager::WaitForAllTentaclesComplete() {
    while (HasActiveTentacles()) co_await engine::NextFrame{};
}

// The decorative list is not registered, because Awake gathers it from the children.
void TentacleManager::Register(engine::TypeRegistry& registry) {
    registry.Register<TentacleManager>("Tarrowin::Weapons::TentacleManager")
        .Field("tentaclePoint", &TentacleManager::tentaclePoint)
        .Field("mainTentacle", &TentacleManager::mainTentacle)
        .Field("tentacleDirectionCount", &TentacleManager::tentacleDirectionCount);
}

}  // namespace Tarrowin::Weapons
