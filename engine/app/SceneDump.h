#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Scene;

// The scene tree as JSON, for scripted runs to check what a player would see: every object's
// name, active flags, tag, layer, world position, components (each adding what it shows through
// Component::DescribeForDump) and children.
class SceneDump {
public:
    static nlohmann::json Describe(const Scene& scene);
    // False with `error` set when the file cannot be written.
    static bool Write(const Scene& scene, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
