#pragma once
#include <deque>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/DifficultyLevel.h"

namespace engine {
class GameObject;
class Template;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {

class LevelSegment;
class VerticalLevelConfig;

// Idle climbing segments, one first-in-first-out queue per difficulty, so that a climb reuses
// segments rather than building new ones. A few are made ahead; at most a cap stay idle.
class LevelSegmentPool : public engine::Component {
public:
    // The configuration must outlive the pool (the climbing manager holds it).
    void Initialize(const VerticalLevelConfig* config);
    engine::GameObject* GetSegment(DifficultyLevel difficulty);
    void ReturnSegment(engine::GameObject* segment);
    void ClearPool();

    int IdleCount(DifficultyLevel difficulty) const;
    int LastSelectedIndex(DifficultyLevel difficulty) const;
    void SetPreloadCountPerDifficulty(int count) { m_PreloadCountPerDifficulty = count; }
    void SetMaxPoolSizePerDifficulty(int count) { m_MaxPoolSizePerDifficulty = count; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnDestroy() override;

private:
    void InitializeDifficulty(DifficultyLevel difficulty);
    engine::GameObject* CreateSegmentObject(const engine::Template& prefab);
    int PickNewIndex(DifficultyLevel difficulty, int count);
    LevelSegment* SegmentOf(engine::GameObject& segment);

    int m_PreloadCountPerDifficulty = 3;
    int m_MaxPoolSizePerDifficulty = 10;
    const VerticalLevelConfig* m_Config = nullptr;
    std::map<DifficultyLevel, std::deque<engine::Ref<engine::GameObject>>> m_Pool;
    std::map<const engine::GameObject*, engine::Ref<LevelSegment>> m_SegmentCache;
    std::map<DifficultyLevel, int> m_LastSelectedIndex;
};

}  // namespace Tarrowin::Managers
