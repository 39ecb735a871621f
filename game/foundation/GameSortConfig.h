#pragma once
#include <vector>

namespace Tarrowin::Managers {

// The remote level order: level numbers (1-based) in play order.
struct GameSortConfig {
    std::vector<int> level_order;
};

}  // namespace Tarrowin::Managers
