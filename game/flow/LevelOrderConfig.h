#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/LevelInfo.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Managers {

// The order of the hand-built levels, a config asset. Remote configuration may reorder it at
// run time; the authored order stays untouched so that clearing the remote order restores it.
class LevelOrderConfig {
public:
    std::vector<LevelInfo> levelSequence;
    std::string levelPrefabPath = "tarrowin levels/";

    // The order in force: the remote order when one is applied, else a copy of the authored one.
    const std::vector<LevelInfo>& RuntimeSequence();
    int TotalLevels() { return static_cast<int>(RuntimeSequence().size()); }

    std::optional<LevelInfo> GetLevelBySequenceIndex(int index);
    int GetSequenceIndexByPrefabName(const std::string& prefabName);
    std::string GetLevelPrefabPath(const LevelInfo& level) const { return levelPrefabPath + level.prefabName; }

    bool IsSpecialRescueLevel(int index);
    bool IsCoinCollectLevel(int index);
    bool HasSkinReward(int index);
    int GetSkinRewardIndex(int index);
    float GetRescueCountdownSeconds(int index);
    float GetCoinCountdownSeconds(int index);

    // Fills empty display names on the way; entries before a failure keep theirs filled.
    std::pair<bool, std::string> ValidateConfig();
    // Listed names first (unknown and repeated ones skipped), then the rest in authored order.
    void ApplyRemoteOrder(const std::vector<std::string>& prefabOrder);

    static void Register(engine::TypeRegistry& registry);

private:
    const LevelInfo* At(int index);

    std::optional<std::vector<LevelInfo>> runtimeSequence;
};

}  // namespace Tarrowin::Managers
