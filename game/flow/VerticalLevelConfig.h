#pragma once
#include <vector>

#include "flow/DifficultyLevel.h"
#include "flow/DifficultyPhase.h"
#include "flow/EnemyConfig.h"
#include "flow/LevelSegmentInfo.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Managers {

// The climbing mode's configuration asset: its enemies, its segments by difficulty, the
// difficulty phases by height and the limits on runs of hard segments.
class VerticalLevelConfig {
public:
    std::vector<EnemyConfig> enemyConfigs;
    std::vector<LevelSegmentInfo> easySegments;
    std::vector<LevelSegmentInfo> mediumSegments;
    std::vector<LevelSegmentInfo> hardSegments;
    std::vector<DifficultyPhase> difficultyPhases;  // ascending startHeight
    int maxConsecutiveHard = 2;
    int maxConsecutiveMediumOrHard = 4;

    int TotalSegmentCount() const { return static_cast<int>(easySegments.size() + mediumSegments.size() + hardSegments.size()); }
    const std::vector<LevelSegmentInfo>& SegmentsOf(DifficultyLevel level) const;

    // The last phase starting at or below the height; below every start, the first phase.
    DifficultyPhase GetPhaseAtHeight(float height) const;
    static DifficultyPhase GetDefaultPhase();
    // Fills the standard five phases when the asset lists none.
    void InitializeDefaultPhases();

    static void Register(engine::TypeRegistry& registry);
};

}  // namespace Tarrowin::Managers
