#include "engine/ui/UiOverlay.h"

#include <algorithm>
#include <array>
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

// What Mirror makes of a texel without coverage: white for glyphs, so that a bilinear sample at a
// glyph's edge blends towards white, and clear for colour pictures.
std::array<std::uint8_t, 4> BlankTexel(const UiPixels& pixels) {
    if (pixels.format == UiPixels::Format::Alpha8) return {255, 255, 255, 0};
    return {0, 0, 0, 0};
}

// Glyph quads span whole texels, and the atlas is sampled bilinearly without mipmaps, so a sample
// reaches at most one texel past a glyph: a row under every glyph ever drawn is the last one read.
int SampledRows(const UiPixels& pixels) { return std::min(pixels.height, std::clamp(pixels.usedRows, 0, pixels.height) + 1); }
}  // namespace

const Texture* UiOverlay::Resolve(const UiTextureRef& ref) {
    if (ref.texture) return ref.texture.get();
    const UiPixels* pixels = ref.pixels;
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return nullptr;
    const bool fresh = !atlas || atlasSource != pixels || atlas->Width() != pixels->width || atlas->Height() != pixels->height;
    if (fresh) {
        // A new mirror takes the rows a sample can reach, straight into the texture; the rest were
        // never drawn into and are never sampled.
        Mirror(*pixels, 0, 0, pixels->width, SampledRows(*pixels), block);
        atlas = Texture::CreateTopRows(pixels->width, pixels->height, std::move(block), BlankTexel(*pixels));
        block = {};
        atlas->SetName("UI glyph atlas");
        atlasSource = pixels;
        pixels->ClearDirty();
    } else if (pixels->HasDirty()) {
        // Later only what changed, and the row under it, which a sample at its lower edge reads;
        // rows the texture did not hold yet go up whole with it.
        const int x0 = pixels->dirtyX0, y0 = pixels->dirtyY0;
        const int w = pixels->dirtyX1 - x0, h = std::min(pixels->dirtyY1 + 1, pixels->height) - y0;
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
