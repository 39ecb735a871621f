#pragma once
#include <deque>
#include <map>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "flow/EnemyConfig.h"
#include "flow/VerticalLevelConfig.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class GameObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {

// Idle enemies of the climbing mode, one queue per kind, so that segments streaming in and out
// reuse enemies rather than build new ones. Only enemies handed out here are taken back.
class EnemyPoolManager : public Framework::MonoSingleton<EnemyPoolManager> {
public:
    void Initialize(const VerticalLevelConfig* config);
    // An enemy of the kind at the pose, reset for play; none for a kind never configured.
    engine::GameObject* GetEnemy(EnemyType type, const glm::vec3& position, const glm::quat& rotation);
    void ReturnEnemy(engine::GameObject* enemy);
    void ReturnAllEnemies();
    void NotifyAllEnemiesHeroRevived();
    void ClearPool();

    int PooledCount(EnemyType type) const;
    int ActiveCount() const { return static_cast<int>(m_ActiveEnemies.size()); }
    engine::Transform* PoolContainer() const { return m_PoolContainer.Get(); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    struct ActiveEnemy {
        engine::Ref<engine::GameObject> object;
        EnemyType type = EnemyType::None;
    };
    void CreateEnemy(const EnemyConfig& config);
    std::deque<engine::Ref<engine::GameObject>>& QueueOf(EnemyType type) { return m_Pools[type]; }

    std::map<EnemyType, std::deque<engine::Ref<engine::GameObject>>> m_Pools;
    std::map<const engine::GameObject*, ActiveEnemy> m_ActiveEnemies;
    engine::Ref<engine::Transform> m_PoolContainer;
    std::optional<VerticalLevelConfig> m_Config;
    std::map<EnemyType, EnemyConfig> m_ConfigCache;
};

}  // namespace Tarrowin::Managers
