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
    LevelInfo(std::string prefab, std::string display, bool skinReward, int skinIndex)
        : prefabName(std::move(prefab)), displayName(std::move(display)), hasSkinReward(skinReward), rewardSkinIndex(skinIndex) {}

    bool operator==(const LevelInfo&) const = default;
};

}  // namespace Tarrowin::Managers
