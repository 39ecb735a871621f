#pragma once
#include <memory>
#include <string>

#include "engine/ui/UiPixels.h"

namespace engine {

// What a UI triangle samples: nothing (plain colour), a sprite image by its assets path, a
// picture the UI made (the glyph atlas), or a texture the renderer made (a render texture).
struct UiTextureRef {
    std::string path;
    const UiPixels* pixels = nullptr;
    std::shared_ptr<void> native;

    bool Empty() const { return path.empty() && !pixels && !native; }
    bool operator==(const UiTextureRef& o) const { return path == o.path && pixels == o.pixels && native == o.native; }
};

}  // namespace engine
