#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// A texture drawn over its rectangle as it is, such as the picture a second camera renders.
class RawImage : public Graphic {
public:
    const std::shared_ptr<engine::Texture>& Texture() const { return texture.texture; }
    void SetTexture(std::shared_ptr<engine::Texture> value) { texture.texture = std::move(value); }
    // The part of the texture shown, in texture coordinates.
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value) { uvRect = value; }

    void PopulateMesh(UiMesh& mesh) const override;
    UiTextureRef MainTexture() const override { return texture; }

    static void Register(TypeRegistry& registry);

private:
    UiTextureRef texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
