#pragma once
#include <optional>

#include "foundation/NewFireBase.h"

namespace Tarrowin::Managers {

// Holder of the remote configuration. The fetch itself lands later; until then the record keeps
// its defaults, and the end panels read it when they open.
class TrackPoint {
public:
    // Empty after an answer that could not be parsed.
    static inline std::optional<NewFireBase> firebaseData = NewFireBase{};
};

}  // namespace Tarrowin::Managers
