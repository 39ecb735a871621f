#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Where a file the game names by asset path lives: under the assets folder (Resources::Root)
// unless the path is absolute.
std::filesystem::path AssetFile(std::string_view path);

}  // namespace engine
