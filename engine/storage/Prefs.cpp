/*
 * Looks up the registered PrefsSystem on each call; while there is none, callers share one
 * in-memory store, whose values do not carry over to the system's.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/SystemRegistry.h"
#include "engine/log/Log.h"
#include "engine/storage/PrefsSystem.h"

namespace engine {

KeyValueStore& Prefs() {
    if (auto* system = SystemRegistry::Find<PrefsSystem>()) return system->Store();
    static std::unique_ptr<KeyValueStore> fallback = [] {
        Log::Error("[KeyValueStore] no running application: saved values are kept in memory only");
        return KeyValueStore::InMemory();
    }();
    return *fallback;
}

}  // namespace engine
