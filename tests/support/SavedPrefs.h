#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace testsupport {

// The saved values as the next start of the game would read them from disk.
std::unique_ptr<engine::KeyValueStore> OpenSaved(const std::filesystem::path& dataDir);

// Saved integers in place before the game starts, as an earlier session left them.
void Seed(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, int>>& values);

}  // namespace testsupport
