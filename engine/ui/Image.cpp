/*
 * Builds the mesh of a sprite or a plain colour. DrawRect settles the rectangle, and PopulateMesh
 * covers it with one quad or, for the Filled type, with the shape from FillPolygon. That shape
 * lies in the unit square and is scaled to both positions and texture coordinates, so a partial
 * fill crops the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AssetFieldCodecs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Where a ray from the square's centre leaves the unit square.
glm::vec2 EdgePoint(float angle) {
    // Dividing by the larger component stretches the ray until it meets a side. At 45 degrees both
    // are about 0.707, so t is 0.707 and the point is the corner (1, 1).
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}
}  // namespace

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

bool Image::SetSpritePath(const std::string& path) {
    // The old sprite is replaced even when loading fails, which leaves the plain colour.
    sprite = Sprite::Load(path);
    return sprite != nullptr;
}

std::vector<glm::vec2> Image::FillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    // Clamped here as well because this is a public static function, and its callers need not go
    // through SetFillAmount.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    if (method == FillMethod::Horizontal) {
        const bool fromRight = origin == static_cast<int>(OriginHorizontal::Right);
        // An amount of 0.3 covers x from 0.7 to 1 from the right, or 0 to 0.3 from the left. An
        // origin other than Right counts as left.
        const float x0 = fromRight ? 1.0f - amount : 0.0f;
        const float x1 = fromRight ? 1.0f : amount;
        return {{x0, 0.0f}, {x0, 1.0f}, {x1, 1.0f}, {x1, 0.0f}};
    }
    // A full turn would begin and end the fan at the same edge point, so it becomes a plain quad.
    if (amount >= 1.0f) return {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

    // Angles are measured from the origin edge's middle, in the direction of the fill.
    static constexpr float kStart[] = {-0.25f, 0.0f, 0.25f, 0.5f};  // bottom, right, top, left (turns)
    const float start = kStart[std::clamp(origin, 0, 3)] * kTau;
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTau;
    auto along = [&](float theta) { return start + sign * theta; };

    std::vector<std::pair<float, glm::vec2>> corners;
    for (glm::vec2 c : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
        const float angle = std::atan2(c.y - 0.5f, c.x - 0.5f);
        // Turns the corner's angle into the distance travelled from the start, between 0 and a
        // full turn. Clockwise from the bottom, corner (0, 0) lies at 45 degrees and (1, 0) at
        // 315.
        float theta = std::fmod(sign * (angle - start), kTau);
        if (theta < 0.0f) theta += kTau;
        if (theta > 0.0f && theta < sweep) corners.emplace_back(theta, c);
    }
    // The fan needs its points in the order the sweep passes them, or its triangles would overlap.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Clockwise from the bottom with an amount of 0.25, the points are the centre, (0.5, 0), the
    // corner (0, 0) and (0, 0.5): the lower left quarter.
    std::vector<glm::vec2> fan{glm::vec2(0.5f), EdgePoint(along(0.0f))};
    for (const auto& [theta, c] : corners) fan.push_back(c);
    fan.push_back(EdgePoint(along(sweep)));
    return fan;
}

Rect Image::DrawRect() const {
    const RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    if (!preserveAspect || !sprite || r.width <= 0.0f || r.height <= 0.0f) return r;
    const glm::vec2 size(sprite->Rect().z, sprite->Rect().w);
    if (size.x <= 0.0f || size.y <= 0.0f) return r;
    // Shrink one side to the sprite's aspect, keeping the pivot where it was.
    const float spriteRatio = size.x / size.y;
    const glm::vec2 pivot = rt->Pivot();
    // A 2:1 sprite in a 100 x 100 rectangle gets a height of 50; with a pivot of 0.5, y moves up
    // by 25 and the picture stays centred.
    if (spriteRatio > r.width / r.height) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh) const {
    const Rect r = DrawRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // The sprite's part of its texture.
    const glm::vec4 uv = sprite && sprite->GetTexture() ? sprite->UvRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec2 uvMin(uv.x, uv.y), uvSize(uv.z - uv.x, uv.w - uv.y);
    if (type != Type::Filled) {
        mesh.AddQuad(r.Min(), r.Max(), uvMin, uvMin + uvSize, color);
        return;
    }
    const auto polygon = FillPolygon(fillMethod, fillOrigin, fillClockwise, fillAmount);
    if (polygon.size() < 3) return;
    // The mesh may already hold vertices, so the indices count from its current end.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (glm::vec2 u : polygon) mesh.AddVertex(r.Min() + u * r.Size(), uvMin + u * uvSize, color);
    // Each triangle shares the first point, so n points make n - 2 triangles.
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) mesh.AddTriangle(first, first + i, first + i + 1);
}

UiTextureRef Image::MainTexture() const {
    UiTextureRef ref;
    if (sprite) ref.texture = sprite->GetTexture();
    return ref;
}

// The sprite's own size is preferred, whatever the rectangle is now; without a sprite it is zero.
float Image::PreferredWidth() const { return sprite ? sprite->Rect().z : 0.0f; }
float Image::PreferredHeight() const { return sprite ? sprite->Rect().w : 0.0f; }

void Image::Register(TypeRegistry& registry) {
    registry.RegisterEnum<Type>("engine::Image::Type", {{"Simple", Type::Simple}, {"Filled", Type::Filled}});
    registry.RegisterEnum<FillMethod>("engine::Image::FillMethod",
                                      {{"Horizontal", FillMethod::Horizontal}, {"Radial360", FillMethod::Radial360}});
    registry.Register<Image>("engine::Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
}

}  // namespace engine
