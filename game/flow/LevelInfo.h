#pragma once
#include <string>

namespace Tarrowin::Managers {

// One hand-built level of the level order; its position in the order is the level index.
struct LevelInfo {
    std::string prefabName;   // the level template's name: the key of every lookup
    std::string displayName;  // editor label; validation fills an empty one with prefabName
    std::string description;  // editor note
    bool isSpecialRescueLevel = false;
    float rescueCountdownSeconds = 30.0f;
    bool isCoinCollectLevel = false;
    float coinCountdownSeconds = 30.0f;
    bool hasSkinReward = false;
    int rewardSkinIndex = 0;

    LevelInfo() = default;
    LevelInfo(std::string prefabName, std::string displayName, bool hasSkinReward, int rewardSkinIndex)
        : prefabName(std::move(prefabName)),
          displayName(std::move(displayName)),
          hasSkinReward(hasSkinReward),
          rewardSkinIndex(rewardSkinIndex) {}

    bool operator==(const LevelInfo&) const = default;
};

}  // namespace Tarrowin::Managers
