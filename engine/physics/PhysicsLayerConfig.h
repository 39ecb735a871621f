#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The project's physics settings, read from assets/configs/PhysicsLayers.json:
//   { "layers": { "8": "Hero", ... },
//     "ignoreCollisions": [ ["Hero", "DeadZone"], ... ],
//     "queriesHitTriggers": true }
// Layers not listed in "ignoreCollisions" all collide with each other.
struct PhysicsLayerConfig {
    static constexpr const char* kDefaultPath = "configs/PhysicsLayers.json";

    // The game's layer names, beside the built-in ones.
    std::vector<std::pair<int, std::string>> layers;
    // Bit b of row a: layer a touches layer b.
    std::array<std::uint32_t, 32> collisionMatrix{};
    bool queriesHitTriggers = true;

    PhysicsLayerConfig();  // everything collides, queries hit triggers
    bool LayersCollide(int a, int b) const;

    // Nothing on a broken record: `error` names the file and the field.
    static std::optional<PhysicsLayerConfig> Parse(std::string_view text, std::string_view source, std::string& error);
    // A missing or broken file is a logged error and the default settings.
    static PhysicsLayerConfig Load(const std::filesystem::path& path);
};

}  // namespace engine
