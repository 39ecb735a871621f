#pragma once
#include <optional>
#include <vector>

#include "flow/VerticalRewardInfo.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Managers {

// The coin rewards at total-climbed-height milestones; by default every 500 m up to 10 000 m.
class VerticalRewardConfig {
public:
    VerticalRewardConfig();

    std::vector<VerticalRewardInfo> rewards;

    int Count() const { return static_cast<int>(rewards.size()); }
    std::optional<VerticalRewardInfo> GetReward(int index) const;
    // The first row requiring exactly that height, else -1.
    int GetIndexByRequiredHeight(int requiredTotalHeight) const;

    static void Register(engine::TypeRegistry& registry);
};

}  // namespace Tarrowin::Managers
