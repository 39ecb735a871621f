/*
 * Walks the scene from its root transforms downwards, nesting each object's children inside its
 * own JSON entry. Describe returns the tree, and Write puts the same tree in a file, indented by
 * two spaces. The walk does not filter by active state, so an inactive object it reaches is listed
 * with its flags.
 */
#include "engine/app/SceneDump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

nlohmann::json DescribeObject(const GameObject& object) {
    nlohmann::json entry;
    entry["name"] = object.Name();
    entry["active"] = object.ActiveSelf();
    entry["activeInHierarchy"] = object.ActiveInHierarchy();
    entry["tag"] = object.Tag();
    const std::string layerName = Layers::LayerToName(object.Layer());
    // A layer without a name is written as its number, so readers must accept either text or a
    // number here.
    if (layerName.empty()) entry["layer"] = object.Layer();
    else entry["layer"] = layerName;
    const glm::vec3 position = object.GetTransform().Position();
    entry["position"] = {position.x, position.y, position.z};
    // Assigned before the loop so that an object without components still gets an empty list;
    // children below works the same way.
    auto& components = entry["components"] = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        nlohmann::json component;
        component["type"] = c->TypeName();
        c->DescribeForDump(component);
        components.push_back(std::move(component));
    }
    auto& children = entry["children"] = nlohmann::json::array();
    for (const Transform* child : object.GetTransform().Children()) children.push_back(DescribeObject(child->GetGameObject()));
    return entry;
}

}  // namespace

nlohmann::json SceneDump::Describe(const Scene& scene) {
    nlohmann::json dump;
    dump["frame"] = Time::FrameCount();
    auto& objects = dump["objects"] = nlohmann::json::array();
    for (const Transform* root : scene.RootTransforms()) objects.push_back(DescribeObject(root->GetGameObject()));
    return dump;
}

bool SceneDump::Write(const Scene& scene, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // If the file did not open, the scene is not described at all. The test below covers both that
    // case and a failed write.
    if (out) out << Describe(scene).dump(2) << '\n';
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
