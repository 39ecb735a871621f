#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class TypeRegistry;

// Holds the mesh its object's MeshRenderer draws. Templates name a built-in shape in "mesh"
// ("Cube", "Sphere", "Capsule", "Cylinder", "Quad", "Plane").
class MeshFilter : public Component {
public:
    // The mesh set in code, else the named built-in shape, else null.
    std::shared_ptr<Mesh> SharedMesh() const;
    void SetSharedMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }
    void SetPrimitive(PrimitiveType type) { mesh = Mesh::Primitive(type); }

    static std::optional<PrimitiveType> ParsePrimitive(std::string_view name);
    static void Register(TypeRegistry& registry);

private:
    mutable std::shared_ptr<Mesh> mesh;
    std::string meshName;
    mutable bool reportedBadName = false;
};

}  // namespace engine
