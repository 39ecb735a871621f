#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Weapons {

class Tentacle;

// Venom's tentacles: one attack fires the main tentacle at the hero (when seen) and a ring of
// decorative ones, one per direction; all stop at once on a strike.
class TentacleManager : public engine::Component {
public:
    void ExecuteTentacleAttack(bool hasDetectedPlayer, const glm::vec3& playerPosition);
    void ForceStopAllTentacles();
    bool HasActiveTentacles() const;
    engine::Task WaitForAllTentaclesComplete();
    static std::vector<glm::vec3> GenerateCircularDirections(int directionCount);
    void FindAllTentacles();

    Tentacle* MainTentacle() const { return mainTentacle.Get(); }
    const std::vector<engine::Ref<Tentacle>>& DecorativeTentacles() const { return decorativeTentacles; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    void FireDecorativeTentacles();

    engine::Ref<engine::GameObject> tentaclePoint;
    engine::Ref<Tentacle> mainTentacle;
    std::vector<engine::Ref<Tentacle>> decorativeTentacles;
    int tentacleDirectionCount = 12;
};

}  // namespace Tarrowin::Weapons
