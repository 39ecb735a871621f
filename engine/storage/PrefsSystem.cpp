/*
 * Opens the store lazily, so a Shutdown with no earlier Store call touches no file.
 */
#include "engine/storage/PrefsSystem.h"

namespace engine {

KeyValueStore& PrefsSystem::Store() {
    if (!store) store = KeyValueStore::Open(file);
    return *store;
}

void PrefsSystem::Shutdown() {
    if (!store) return;
    store->Save();
    store.reset();
}

}  // namespace engine
