#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material;
class Texture;
class TypeRegistry;

// A material kept as a file ("materials/HeroBody.json": "shader", "color", "emission",
// "texture", "transparent"), so that config assets and templates can share one by path.
class MaterialAsset {
public:
    std::string shader = "Standard";
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    std::shared_ptr<Texture> texture;
    bool transparent = false;

    // The one material of this file, made on first use and shared by every user.
    const std::shared_ptr<Material>& Get();

    static void Register(TypeRegistry& registry);

private:
    std::shared_ptr<Material> material;
};

}  // namespace engine
