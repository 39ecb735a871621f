#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

// Draws a sprite as a flat picture in its object's x-y plane, tinted by `color` (its alpha
// fades it), mirrored by flipX/flipY. In Simple mode the picture has the sprite's own size; in
// Sliced and Tiled modes it is stretched to `size` (world units). Sprites blend over what is
// behind them, ordered by sorting order, then far to near.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    const engine::Color& Color() const { return color; }
    void SetColor(const engine::Color& value) { color = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    SpriteDrawMode DrawMode() const { return drawMode; }
    void SetDrawMode(SpriteDrawMode value) { drawMode = value; }
    // The drawn size in world units.
    glm::vec2 Size() const;
    void SetSize(const glm::vec2& value) { size = value; }

    static void Register(TypeRegistry& registry);

protected:
    void Collect(DrawList& list, const CameraView& view) override;

private:
    std::shared_ptr<Sprite> sprite;
    engine::Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1.0f, 1.0f};
};

}  // namespace engine
