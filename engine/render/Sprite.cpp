/*
 * Builds sprites from a texture and turns their pixel rect into a world size and texture
 * coordinates. Load goes through the whole-texture Create, which passes a failed load on as a null
 * sprite.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->name = texture->Name();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero or a negative value falls back to 100, so Size() never divides by zero.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const glm::vec4 rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), rect);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) { return Create(Texture::Load(path)); }

glm::vec2 Sprite::Size() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }

glm::vec4 Sprite::UvRect() const {
    if (!texture) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // A rect of (64, 0, 64, 32) in a 256x128 texture gives (0.25, 0, 0.5, 0.25).
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

}  // namespace engine
