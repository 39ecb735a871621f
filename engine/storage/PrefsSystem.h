#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

// Holds the application's store (prefs.db in its data folder): opened on first use, saved
// and closed when the application shuts down, as the usual engines save on quit.
class PrefsSystem : public EngineSystem {
public:
    explicit PrefsSystem(std::filesystem::path prefsFile) : file(std::move(prefsFile)) {}

    KeyValueStore& Store();
    void Shutdown() override;

private:
    std::filesystem::path file;
    std::unique_ptr<KeyValueStore> store;
};

}  // namespace engine
