/*
 * Looks up and empties the maps that hold one renderer's overrides, with null as the answer for a
 * property that has none.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Texture.h"

namespace engine {

void MaterialPropertyBlock::Clear() {
    colors.clear();
    floats.clear();
    textures.clear();
}

// The pointer aims into the map: Clear ends it, while setting the same property again changes the
// value behind it.
const glm::vec4* MaterialPropertyBlock::FindColor(std::string_view p) const {
    auto it = colors.find(p);
    return it != colors.end() ? &it->second : nullptr;
}
const float* MaterialPropertyBlock::FindFloat(std::string_view p) const {
    auto it = floats.find(p);
    return it != floats.end() ? &it->second : nullptr;
}
const std::shared_ptr<Texture>* MaterialPropertyBlock::FindTexture(std::string_view p) const {
    auto it = textures.find(p);
    return it != textures.end() ? &it->second : nullptr;
}

}  // namespace engine
