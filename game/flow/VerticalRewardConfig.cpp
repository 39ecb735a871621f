/*
 * Builds the default milestone table and looks rows up by position or by exact height.
 */
#include "flow/VerticalRewardConfig.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {

VerticalRewardConfig::VerticalRewardConfig() {
    // Both columns grow linearly: k = 1 gives 500 m for 400 coins, k = 20 gives 10000 m for 4200.
    for (int k = 1; k <= 20; ++k) rewards.push_back({500 * k, 200 + 200 * k});
}

std::optional<VerticalRewardInfo> VerticalRewardConfig::GetReward(int index) const {
    // Negative indexes must be rejected before the cast below, which would turn -1 into a huge
    // unsigned position.
    if (index < 0 || index >= Count()) return std::nullopt;
    return rewards[static_cast<std::size_t>(index)];
}

int VerticalRewardConfig::GetIndexByRequiredHeight(int requiredTotalHeight) const {
    // Scans in list order, so the rows need not be sorted. With the defaults 1500 gives 2, and
    // 1600 gives -1.
    for (int i = 0; i < Count(); ++i)
        if (rewards[static_cast<std::size_t>(i)].requiredTotalHeight == requiredTotalHeight) return i;
    return -1;
}

void VerticalRewardConfig::Register(engine::TypeRegistry& registry) {
    registry.Register<VerticalRewardInfo>("Tarrowin::Managers::VerticalRewardInfo")
        .Field("requiredTotalHeight", &VerticalRewardInfo::requiredTotalHeight)
        .Field("coinAmount", &VerticalRewardInfo::coinAmount);
    registry.Register<VerticalRewardConfig>("Tarrowin::Managers::VerticalRewardConfig")
        .Field("rewards", &VerticalRewardConfig::rewards);
}

}  // namespace Tarrowin::Managers
