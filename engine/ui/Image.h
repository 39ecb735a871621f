#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;

// A sprite (a picture of a texture, loaded by its assets path) or a plain colour filling its
// rectangle (also when the sprite is missing); optionally
// keeping the sprite's aspect, or filled in part: horizontally from one side, or radially over
// 360 degrees from one edge, either way round.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    // The whole image at an assets path ("ui/coin.png"); false (and no sprite) when it cannot be read.
    bool SetSpritePath(const std::string& path);
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    void SetFillOrigin(Origin360 value) { fillOrigin = static_cast<int>(value); }
    void SetFillOrigin(OriginHorizontal value) { fillOrigin = static_cast<int>(value); }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

    void PopulateMesh(UiMesh& mesh) const override;
    UiTextureRef MainTexture() const override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The filled part of the unit square as a triangle fan around its first point (radial) or
    // a quad (horizontal); empty when nothing shows.
    static std::vector<glm::vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount);

    static void Register(TypeRegistry& registry);

private:
    Rect DrawRect() const;

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
};

}  // namespace engine
