#pragma once
#include "engine/storage/KeyValueStore.h"

namespace engine {

// The running application's store: prefs.db in its persistent data folder.
//
//     engine::Prefs().SetInt(kCoinsKey, coins);
//     engine::Prefs().Save();
//
// Outside a running application it is a store in memory (and an error is logged once).
KeyValueStore& Prefs();

}  // namespace engine
