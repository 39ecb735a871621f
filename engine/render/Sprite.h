#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// A rectangle of a texture drawn as a picture: by sprite renderers in the world and by UI images.
class Sprite {
public:
    // `rect` is (x, y, width, height) in texture pixels from the bottom-left corner; `pivot` is
    // normalised within the rect; `pixelsPerUnit` sets the size in the world.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture, centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    // A whole image file by asset path; null (and an error) when it cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const glm::vec4& Rect() const { return rect; }
    const glm::vec2& Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Size in world units (rect size / pixels per unit).
    glm::vec2 Size() const;
    // (u0, v0, u1, v1) of the rect in the texture.
    glm::vec4 UvRect() const;

private:
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0.0f};
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace engine
