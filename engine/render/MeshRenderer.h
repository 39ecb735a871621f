#pragma once
#include <string>

#include <glm/glm.hpp>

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
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    std::string texture;
    bool transparent = false;
};

}  // namespace engine
