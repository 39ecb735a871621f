#pragma once

namespace Tarrowin::Managers {

// The coins paid once the total climbed height reaches a milestone.
struct VerticalRewardInfo {
    int requiredTotalHeight = 500;
    int coinAmount = 100;
};

}  // namespace Tarrowin::Managers
