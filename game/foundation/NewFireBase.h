#pragma once

namespace Tarrowin::Managers {

// The remote configuration record; only the values the screens read so far.
struct NewFireBase {
    int inter_delay = 0;  // milliseconds before the end screens' interstitial; used only when above 0
};

}  // namespace Tarrowin::Managers
