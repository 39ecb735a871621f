#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// A texture drawn over its rectangle as it is, such as the picture a second camera renders.
class RawImage : public Graphic {
public:
    const UiTextureRef& Texture() const { return texture; }
    void SetTexture(UiTextureRef value) { texture = std::move(value); }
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
