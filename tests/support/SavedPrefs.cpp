/*
 * Opens the store in a data folder, and seeds it through that same opening so writer and reader
 * agree on the file.
 */
#include "support/SavedPrefs.h"

namespace testsupport {

std::unique_ptr<engine::KeyValueStore> OpenSaved(const std::filesystem::path& dataDir) {
    return engine::KeyValueStore::Open(dataDir / engine::KeyValueStore::kFileName);
}

void Seed(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, int>>& values) {
    auto store = OpenSaved(dataDir);
    for (const auto& [key, value] : values) store->SetInt(key, value);
    store->Save();
}

}  // namespace testsupport
