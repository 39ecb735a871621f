#pragma once
#include <optional>
#include <string>

#include "foundation/GameSortConfig.h"

namespace Tarrowin::Managers {

// The remote configuration record; a key that is absent keeps its default.
struct NewFireBase {
    int inter_delay = 0;  // milliseconds before the end screens' interstitial; used only when above 0
    std::optional<GameSortConfig> game_sort;
    int special_control = -1;    // level number that unlocks climbing; used only when above 0
    std::string review_control;  // the rating-prompt settings, passed on as they are
};

}  // namespace Tarrowin::Managers
