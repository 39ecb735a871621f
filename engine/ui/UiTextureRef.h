#pragma once
#include <memory>

#include "engine/ui/UiPixels.h"

namespace engine {

class Texture;

// What a UI triangle samples: nothing (plain colour), a texture of the renderer (a sprite's
// image, a render texture), or a picture the UI made itself (the glyph atlas).
struct UiTextureRef {
    std::shared_ptr<Texture> texture;
    const UiPixels* pixels = nullptr;

    bool Empty() const { return !texture && !pixels; }
    bool operator==(const UiTextureRef& o) const { return texture == o.texture && pixels == o.pixels; }
};

}  // namespace engine
