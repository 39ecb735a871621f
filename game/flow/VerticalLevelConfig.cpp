/*
 * Answers two questions for the climbing mode: which segments belong to a difficulty, and which
 * difficulty weights apply at a height. InitializeDefaultPhases has to run before the height
 * lookup if an empty phase list is to get the graded defaults; otherwise the lookup falls back to
 * one fixed phase.
 */
#include "flow/VerticalLevelConfig.h"

#include "engine/assets/Template.h"
#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {

const std::vector<LevelSegmentInfo>& VerticalLevelConfig::SegmentsOf(DifficultyLevel level) const {
    switch (level) {
        case DifficultyLevel::Medium: return mediumSegments;
        case DifficultyLevel::Hard: return hardSegments;
        // Easy and values outside the enum both land here, so a list is returned for whatever
        // level comes in.
        default: return easySegments;
    }
}

DifficultyPhase VerticalLevelConfig::GetPhaseAtHeight(float height) const {
    if (difficultyPhases.empty()) return GetDefaultPhase();
    // Searched from the top down, which relies on ascending start heights. With the default phases
    // a height of 200 skips 500 and 300 and stops at 150, giving weights 30, 50 and 20.
    for (auto it = difficultyPhases.rbegin(); it != difficultyPhases.rend(); ++it)
        if (it->startHeight <= height) return *it;
    return difficultyPhases.front();
}

DifficultyPhase VerticalLevelConfig::GetDefaultPhase() { return {"Default", 0.0f, 60, 30, 10}; }

void VerticalLevelConfig::InitializeDefaultPhases() {
    // A list set in the asset is left as it is, even with a single phase.
    if (!difficultyPhases.empty()) return;
    // The three weights of a phase here add up to 100 and so read as percentages.
    difficultyPhases = {
        {"新手期", 0.0f, 80, 18, 2},    {"适应期", 50.0f, 55, 35, 10},  {"挑战期", 150.0f, 30, 50, 20},
        {"困难期", 300.0f, 15, 45, 40}, {"极限期", 500.0f, 10, 35, 55},
    };
}

void VerticalLevelConfig::Register(engine::TypeRegistry& registry) {
    RegisterEnemyType(registry);
    RegisterDifficultyLevel(registry);
    registry.Register<EnemyConfig>("Tarrowin::Managers::EnemyConfig")
        .Field("type", &EnemyConfig::type)
        .Field("prefab", &EnemyConfig::prefab)
        .Field("initialPoolSize", &EnemyConfig::initialPoolSize)
        .Field("maxPoolSize", &EnemyConfig::maxPoolSize);
    registry.Register<LevelSegmentInfo>("Tarrowin::Managers::LevelSegmentInfo")
        .Field("segmentName", &LevelSegmentInfo::segmentName)
        .Field("segmentPrefab", &LevelSegmentInfo::segmentPrefab);
    registry.Register<DifficultyPhase>("Tarrowin::Managers::DifficultyPhase")
        .Field("phaseName", &DifficultyPhase::phaseName)
        .Field("startHeight", &DifficultyPhase::startHeight)
        .Field("easyWeight", &DifficultyPhase::easyWeight)
        .Field("mediumWeight", &DifficultyPhase::mediumWeight)
        .Field("hardWeight", &DifficultyPhase::hardWeight);
    registry.Register<VerticalLevelConfig>("Tarrowin::Managers::VerticalLevelConfig")
        .Field("enemyConfigs", &VerticalLevelConfig::enemyConfigs)
        .Field("easySegments", &VerticalLevelConfig::easySegments)
        .Field("mediumSegments", &VerticalLevelConfig::mediumSegments)
        .Field("hardSegments", &VerticalLevelConfig::hardSegments)
        .Field("difficultyPhases", &VerticalLevelConfig::difficultyPhases)
        .Field("maxConsecutiveHard", &VerticalLevelConfig::maxConsecutiveHard)
        .Field("maxConsecutiveMediumOrHard", &VerticalLevelConfig::maxConsecutiveMediumOrHard);
}

}  // namespace Tarrowin::Managers
