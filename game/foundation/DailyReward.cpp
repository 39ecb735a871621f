/*
 * Registers the reward type's names and the reward's fields with the type registry.
 */
#include "foundation/DailyReward.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"

void DailyReward::Register(engine::TypeRegistry& registry) {
    // The strings are names of their own: renaming a C++ member or enumerator leaves them
    // unchanged, and data that uses these names depends on that.
    registry.RegisterEnum<RewardType>("Tarrowin::Data::RewardType", {{"Coin", RewardType::Coin}, {"Skin", RewardType::Skin}});
    registry.Register<DailyReward>("Tarrowin::Data::DailyReward")
        .Field("rewardIcon", &DailyReward::rewardIcon)
        .Field("rewardName", &DailyReward::rewardName)
        .Field("rewardType", &DailyReward::rewardType)
        .Field("rewardAmount", &DailyReward::rewardAmount)
        .Field("itemId", &DailyReward::itemId)
        .Field("normalColor", &DailyReward::normalColor)
        .Field("claimedColor", &DailyReward::claimedColor);
}
