#include "engine/ui/UiOverlay.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr std::size_t kKeptBlockBytes = 256 * 1024;

// The block (x0, y0, w, h) of the UI's picture as RGBA rows; glyph coverage becomes white with
// that alpha, so that the vertex colour tints it.
void Mirror(const UiPixels& pixels, int x0, int y0, int w, int h, std::vector<std::uint8_t>& block) {
    block.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const std::size_t stride = static_cast<std::size_t>(pixels.width);
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y0 + y) * stride + static_cast<std::size_t>(x0);
        std::uint8_t* to = &block[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
        if (pixels.format == UiPixels::Format::Alpha8) {
            // White with the glyph's alpha, one four-byte store a texel: a whole atlas is 4 M of them.
            const std::uint8_t* from = &pixels.data[row];
            for (int x = 0; x < w; ++x, to += 4) {
                const std::uint8_t texel[4] = {255, 255, 255, from[x]};
                std::memcpy(to, texel, 4);
            }
        } else {
            std::memcpy(to, &pixels.data[row * 4], static_cast<std::size_t>(w) * 4);
        }
    }
}

// Appends `count` w-wide rows to the block as Mirror makes rows of zeros: white without coverage
// for glyphs, clear for colour pictures.
void AppendBlankRows(const UiPixels& pixels, int w, int count, std::vector<std::uint8_t>& block) {
    if (count <= 0) return;
    std::vector<std::uint8_t> blank(static_cast<std::size_t>(w) * 4, 0);
    if (pixels.format == UiPixels::Format::Alpha8)
        for (std::size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
    for (int y = 0; y < count; ++y) block.insert(block.end(), blank.begin(), blank.end());
}
}  // namespace

const Texture* UiOverlay::Resolve(const UiTextureRef& ref) {
    if (ref.texture) return ref.texture.get();
    const UiPixels* pixels = ref.pixels;
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return nullptr;
    const bool fresh = !atlas || atlasSource != pixels || atlas->Width() != pixels->width || atlas->Height() != pixels->height;
    if (fresh) {
        // A new mirror takes the whole picture, straight into the texture; the rows never drawn
        // into are known to be blank.
        const int used = std::clamp(pixels->usedRows, 0, pixels->height);
        block.reserve(static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height) * 4);
        Mirror(*pixels, 0, 0, pixels->width, used, block);
        AppendBlankRows(*pixels, pixels->width, pixels->height - used, block);
        atlas = Texture::Create(pixels->width, pixels->height, std::move(block));
        block = {};
        atlas->SetName("UI glyph atlas");
        atlasSource = pixels;
        pixels->ClearDirty();
    } else if (pixels->HasDirty()) {
        // Later only what changed.
        const int x0 = pixels->dirtyX0, y0 = pixels->dirtyY0;
        const int w = pixels->dirtyX1 - x0, h = pixels->dirtyY1 - y0;
        Mirror(*pixels, x0, y0, w, h, block);
        atlas->SetPixels(x0, y0, w, h, block.data());
        pixels->ClearDirty();
        // The texture keeps its own copy: a whole atlas's worth of staging is not held between frames.
        if (block.size() > kKeptBlockBytes) std::vector<std::uint8_t>().swap(block);
    }
    return atlas.get();
}

void UiOverlay::Draw(Scene& scene, RenderDevice& device) {
    if (!device.TakesDraws()) {
        // Nothing is drawn, but what runs after the frame still sees the layout as drawn.
        Canvas::UpdateCanvases(scene);
        return;
    }
    UiSystem::BuildDrawList(scene, list);
    const Camera* camera = Camera::Main();
    for (const UiDrawCommand& command : list.commands) {
        const Texture* texture = Resolve(command.texture);
        if (command.worldSpace) {
            if (!camera) continue;  // nothing to see a world canvas through
            flatWorld.clear();
            for (std::uint32_t i = 0; i < command.indexCount; ++i) {
                const UiVertex& v = list.vertices[list.indices[command.firstIndex + i]];
                flatWorld.push_back({v.position, v.uv, v.color});
            }
            device.DrawTriangles(flatWorld, texture, camera->ViewProjectionMatrix(), BlendMode::Alpha, true);
            continue;
        }
        flat.clear();
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            const UiVertex& v = list.vertices[list.indices[command.firstIndex + i]];
            flat.push_back({glm::vec2(v.position), v.uv, v.color});
        }
        if (command.clip)
            device.SetClipRect2D(glm::vec4(command.clip->x, command.clip->y, command.clip->width, command.clip->height));
        else device.SetClipRect2D(std::nullopt);
        device.DrawTriangles2D(flat, texture);
    }
    device.SetClipRect2D(std::nullopt);
}

}  // namespace engine
