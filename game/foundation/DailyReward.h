#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Sprite;
class TypeRegistry;
}  // namespace engine

enum class RewardType { Coin = 0, Skin = 1 };

// One day's check-in reward as the scene sets it.
struct DailyReward {
    std::shared_ptr<engine::Sprite> rewardIcon;
    std::string rewardName;
    RewardType rewardType = RewardType::Coin;
    // Coins of a coin day; the skin of a skin day whose itemId is negative.
    int rewardAmount = 0;
    int itemId = 0;
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color claimedColor{0.5f, 0.5f, 0.5f, 1.0f};

    static void Register(engine::TypeRegistry& registry);
};
