#include "engine/storage/Prefs.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/storage/PrefsSystem.h"

namespace engine {

KeyValueStore& Prefs() {
    if (Application* app = Application::Current())
        if (auto* system = app->GetSystem<PrefsSystem>()) return system->Store();
    static std::unique_ptr<KeyValueStore> fallback = [] {
        Log::Error("[KeyValueStore] no running application: saved values are kept in memory only");
        return KeyValueStore::InMemory();
    }();
    return *fallback;
}

}  // namespace engine
