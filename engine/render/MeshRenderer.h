#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of its object's MeshFilter, one submesh per material slot. A template can give
// it a material inline: "color", "emission", "texture" (an image path) and "transparent"; that
// material is made when the component wakes, unless code has set one.
class MeshRenderer : public Renderer {
public:
    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;
    void Collect(DrawList& list, const CameraView& view) override;

private:
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    std::string texture;
    bool transparent = false;
};

}  // namespace engine
