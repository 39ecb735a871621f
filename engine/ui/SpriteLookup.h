#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// Finds sprite images by their assets path ("ui/coin" or "ui/coin.png") and reads their size
// without decoding them, so that layout works headless.
class SpriteLookup {
public:
    static std::optional<std::filesystem::path> Resolve(const std::string& path);
    static std::optional<glm::ivec2> Size(const std::string& path);
};

}  // namespace engine
