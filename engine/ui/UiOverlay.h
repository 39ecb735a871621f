#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Scene;
class Texture;

// Draws the UI with the renderer, as one of its overlays: world-space canvases with the main
// camera (depth-tested against the scene), then screen-space canvases in reference pixels,
// clipped where a mask clips them. The glyph atlas is mirrored into a texture, uploading only
// the block that changed.
class UiOverlay {
public:
    void Draw(Scene& scene, RenderDevice& device);
    const UiDrawList& LastDrawList() const { return list; }

private:
    const Texture* Resolve(const UiTextureRef& ref);

    UiDrawList list;
    std::vector<Vertex2D> flat;
    std::vector<Vertex> flatWorld;
    std::shared_ptr<Texture> atlas;
    const UiPixels* atlasSource = nullptr;
    std::vector<std::uint8_t> block;
};

}  // namespace engine
