/*
 * Resolves the shape named in a template to the shared built-in mesh when SharedMesh is first
 * asked and none is set.
 */
#include "engine/render/MeshFilter.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

std::optional<PrimitiveType> MeshFilter::ParsePrimitive(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> names{{
        {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},
    }};
    for (const auto& [n, type] : names)
        if (n == name) return type;
    return std::nullopt;
}

std::shared_ptr<Mesh> MeshFilter::SharedMesh() const {
    // A mesh already held wins over the name. Setting null in code therefore brings the named
    // shape back at the next call.
    if (mesh || meshName.empty()) return mesh;
    if (auto type = ParsePrimitive(meshName)) {
        mesh = Mesh::Primitive(*type);
    } else if (!reportedBadName) {
        // An unknown name is looked up again on every call, so the flag keeps the log to one line
        // per filter.
        reportedBadName = true;
        Log::Error("[MeshFilter] unknown mesh \"" + meshName + "\" on " + GetGameObject().Name());
    }
    return mesh;
}

}  // namespace engine
