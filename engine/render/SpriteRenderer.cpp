/*
 * Turns a sprite into two triangles in the draw list: Collect places the corners from Size(), the
 * pivot and the object's matrix, and takes the texture coordinates from the sprite's rect. Without
 * a sprite it adds nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    // Keeps the stored size in step, so a later switch to Sliced or Tiled starts from this
    // sprite's size.
    if (sprite && drawMode == SpriteDrawMode::Simple) size = sprite->Size();
}

glm::vec2 SpriteRenderer::Size() const {
    if (drawMode == SpriteDrawMode::Simple && sprite) return sprite->Size();
    return size;
}

void SpriteRenderer::Collect(DrawList& list, const CameraView& view) {
    if (!sprite) return;
    const glm::vec2 extent = Size();
    const glm::vec2 pivot = sprite->Pivot();
    glm::vec4 uv = sprite->UvRect();
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    // A material tint multiplies the sprite colour, as the default sprite shader does.
    const auto material = SharedMaterial();
    const glm::vec4 tint = color * (material ? material->Color() : glm::vec4(1.0f));
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    // With flipX the picture mirrors about the pivot, as the usual engines do.
    const float px = flipX ? 1.0f - pivot.x : pivot.x;
    const float py = flipY ? 1.0f - pivot.y : pivot.y;
    // With a width of 4 and a pivot x of 0.25 the picture spans -1 to 3; flipped, -3 to 1.
    const float x0 = -px * extent.x, x1 = (1.0f - px) * extent.x;
    const float y0 = -py * extent.y, y1 = (1.0f - py) * extent.y;
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec3 a = at(x0, y0), b = at(x1, y0), c = at(x1, y1), d = at(x0, y1);
    // A material can raise the queue above 3000 but not lower it.
    const int queue = material ? std::max(material->RenderQueue(), 3000) : 3000;
    // One depth, taken at the object's origin, stands for the whole sprite, however large or
    // tilted it is.
    Vertex* v = list.AddTriangles(6, sprite->GetTexture().get(), BlendMode::Alpha, queue, sortingOrder, view.DepthOf(glm::vec3(m[3])));
    v[0] = {a, {uv.x, uv.y}, tint};
    v[1] = {b, {uv.z, uv.y}, tint};
    v[2] = {c, {uv.z, uv.w}, tint};
    v[3] = {a, {uv.x, uv.y}, tint};
    v[4] = {c, {uv.z, uv.w}, tint};
    v[5] = {d, {uv.x, uv.w}, tint};
}

}  // namespace engine
