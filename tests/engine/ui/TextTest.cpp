#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "UiFixture.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOverlay.h"
#include "engine/ui/Utf8.h"

using namespace engine;

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"Hi", U"Hi"},
        {"胜利", U"胜利"},
        {"\xE2\x95\x90", U"\u2550"},
        {"a\xFF" "b", U"a\uFFFD" "b"},
        {"\xE8\x83", U"\uFFFD\uFFFD"},           // cut short at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // an overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
    };
    for (const auto& [bytes, codepoints] : cases) EXPECT_EQ(DecodeUtf8(bytes), codepoints) << bytes;
}

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        if (!Font::Default()) GTEST_SKIP() << "the UI font (fonts-wqy-microhei) is not installed";
    }
    Text& Label(const std::string& text, glm::vec2 size, int fontSize = 40) {
        auto& t = Box("Label", {540, 960}, size).GetGameObject().AddComponent<Text>();
        t.SetText(text);
        t.SetFontSize(fontSize);
        return t;
    }
};

TEST_F(TextTest, MeasuresLatinAndChineseWithoutAWindow) {
    Text& english = Label("Victory", {1000, 100});
    Text& chinese = Label("胜利", {1000, 100});
    EXPECT_GT(english.PreferredWidth(), 80.0f);
    EXPECT_NEAR(chinese.PreferredWidth(), 80.0f, 8.0f) << "two square characters of 40 px";
    english.SetFontStyle(Text::FontStyle::Bold);
    const float bold = english.PreferredWidth();
    english.SetFontStyle(Text::FontStyle::Normal);
    EXPECT_GT(bold, english.PreferredWidth());
    Text& twoLines = Label("A\nB", {1000, 200});
    EXPECT_GT(twoLines.PreferredHeight(), 1.8f * english.PreferredHeight());
}

TEST_F(TextTest, WrapsBetweenWordsAndBetweenChineseCharacters) {
    Text& english = Label("tap to continue", {0, 100});
    const float wordWidth = english.LineWidth(U"continue");
    EXPECT_EQ(english.Lines(wordWidth + 1), (std::vector<std::u32string>{U"tap to", U"continue"}));
    EXPECT_EQ(english.Lines(10000), (std::vector<std::u32string>{U"tap to continue"}));
    Text& chinese = Label("恭喜获得新皮肤", {0, 100});
    EXPECT_EQ(chinese.Lines(chinese.LineWidth(U"恭喜获") + 1), (std::vector<std::u32string>{U"恭喜获", U"得新皮", U"肤"}));
    chinese.SetHorizontalOverflow(Text::WrapMode::Overflow);
    EXPECT_EQ(chinese.Lines(10).size(), 1u);
}

TEST_F(TextTest, GlyphQuadsSitOnTheBaselineInsideTheRectangle) {
    Text& text = Label("Ag", {600, 100}, 50);
    text.SetAlignment(TextAnchor::MiddleCenter);
    UiMesh mesh;
    text.PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // The letters' quads: A entirely above g's lowest point, both centred about x = 0.
    const float aBottom = mesh.vertices[0].position.y;
    const float gBottom = mesh.vertices[4].position.y;
    EXPECT_LT(gBottom, aBottom - 5.0f) << "g descends below the baseline";
    const float left = mesh.vertices[0].position.x, right = mesh.vertices[6].position.x;
    EXPECT_NEAR((left + right) / 2, 0.0f, 6.0f);
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_GT(v.position.y, -50.0f);
        EXPECT_LT(v.position.y, 50.0f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // The atlas holds the glyphs' coverage where their quads sample it.
    const UiPixels& atlas = Font::Default()->Atlas();
    const glm::vec2 uv = (mesh.vertices[0].uv + mesh.vertices[2].uv) * 0.5f;
    int inked = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int x = static_cast<int>(uv.x * atlas.width) + dx;
            const int y = static_cast<int>((1.0f - uv.y) * atlas.height) + dy;
            inked += atlas.data[static_cast<std::size_t>(y * atlas.width + x)] > 0;
        }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(text.MainTexture().pixels, &atlas);
}

TEST_F(TextTest, TheMeshFollowsEachChangeOfTheTextAndItsRectangle) {
    Text& text = Label("Ag", {600, 100}, 50);
    text.SetAlignment(TextAnchor::UpperCenter);
    auto mesh = [&] {
        UiMesh m;
        m.AddVertex({0, 0}, {0, 0}, {1, 1, 1, 1});  // what the mesh already held stays first
        text.PopulateMesh(m);
        EXPECT_EQ(m.indices.front(), 1u);
        return m;
    };
    const UiMesh before = mesh();
    EXPECT_EQ(mesh().vertices.size(), before.vertices.size()) << "the same text twice";
    text.SetText("Agg");
    EXPECT_EQ(mesh().vertices.size(), before.vertices.size() + 4);
    text.SetText("Ag");
    EXPECT_EQ(mesh().vertices.size(), before.vertices.size());
    text.SetColor({1, 0, 0, 1});
    EXPECT_EQ(mesh().vertices[1].color, glm::vec4(1, 0, 0, 1));
    text.GetRectTransform()->SetSizeDelta({600, 300});
    EXPECT_NE(mesh().vertices[1].position, before.vertices[1].position) << "at the top of a taller rectangle";
    text.GetRectTransform()->SetSizeDelta({600, 100});
    EXPECT_EQ(mesh().vertices[1].position, before.vertices[1].position);
}

namespace {
// Keeps the last texture the UI drew with.
class TextureCatcher : public NullRenderDevice {
public:
    void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture* texture) override {
        if (texture) last = texture;
        NullRenderDevice::DrawTriangles2D(vertices, texture);
    }
    const Texture* last = nullptr;
};
}  // namespace

// However new, a mirror of the glyph atlas holds every texel as white with the glyph's coverage:
// the second overlay's first mirror comes after the first overlay took the atlas's changes.
TEST_F(TextTest, EveryNewMirrorOfTheGlyphAtlasMatchesTheAtlas) {
    Label("Ag 胜利", {1000, 100});
    app.Step(kFrame);
    const UiPixels& atlas = Font::Default()->Atlas();
    for (int overlay = 0; overlay < 2; ++overlay) {
        UiOverlay draw;
        TextureCatcher device;
        draw.Draw(scene(), device);
        ASSERT_NE(device.last, nullptr) << "overlay " << overlay;
        const std::vector<std::uint8_t>& rgba = device.last->Pixels();
        ASSERT_EQ(rgba.size(), atlas.data.size() * 4);
        std::size_t wrong = 0, inked = 0;
        for (std::size_t i = 0; i < atlas.data.size(); ++i) {
            wrong += rgba[4 * i] != 255 || rgba[4 * i + 1] != 255 || rgba[4 * i + 2] != 255 || rgba[4 * i + 3] != atlas.data[i];
            inked += atlas.data[i] > 0;
        }
        EXPECT_GT(inked, 0u);
        EXPECT_EQ(wrong, 0u) << "overlay " << overlay;
    }
}

namespace {
// Holds what an OpenGL device would hold of the one texture the UI draws with: its rows as first
// uploaded, then each block changed, and the driver's black everywhere else. Every texel a
// bilinear sample of a drawn triangle can reach (one past its texture coordinates' box, in both
// directions) must be white with the atlas's coverage.
class UploadModel : public NullRenderDevice {
public:
    explicit UploadModel(const UiPixels& source) : atlas(source) {}
    void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture* texture) override {
        NullRenderDevice::DrawTriangles2D(vertices, texture);
        if (!texture) return;
        const int w = texture->Width(), h = texture->Height();
        if (texture->Id() != id) {
            id = texture->Id();
            held.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
            Take(*texture, {0, 0, w, texture->StoredRows()});
        } else if (texture->Revision() != texture->DirtySince()) {
            Take(*texture, texture->DirtyRect());
        }
        texture->MarkUploaded();
        for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
            glm::vec2 lo(1.0f), hi(0.0f);
            for (std::size_t k = i; k < i + 3; ++k) lo = glm::min(lo, vertices[k].uv), hi = glm::max(hi, vertices[k].uv);
            // Texel columns and rows from the top that a sample inside the triangle can blend.
            const int x0 = static_cast<int>(std::floor(lo.x * w - 0.5f)), x1 = static_cast<int>(std::floor(hi.x * w - 0.5f)) + 1;
            const int y0 = h - 1 - (static_cast<int>(std::floor(hi.y * h - 0.5f)) + 1);
            const int y1 = h - 1 - static_cast<int>(std::floor(lo.y * h - 0.5f));
            for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
                for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) {
                    const std::size_t at =
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                    const std::uint8_t* texel = &held[at * 4];
                    wrong += texel[0] != 255 || texel[1] != 255 || texel[2] != 255 || texel[3] != atlas.data[at];
                    ++checked;
                }
        }
    }
    std::size_t wrong = 0, checked = 0;

private:
    void Take(const Texture& texture, const PixelRect& r) {
        const std::size_t stride = static_cast<std::size_t>(texture.Width()) * 4;
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(&held[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(r.x) * 4],
                        texture.StoredPixels() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(r.x) * 4,
                        static_cast<std::size_t>(r.width) * 4);
    }
    const UiPixels& atlas;
    std::uint64_t id = 0;
    std::vector<std::uint8_t> held;
};
}  // namespace

// The mirror uploads only the rows glyphs reach; what any drawn glyph samples, at first and after
// bigger glyphs went into rows it had not held, is still the atlas's coverage on white.
TEST_F(TextTest, EveryTexelAGlyphCanSampleIsUploaded) {
    Label("Ag 胜利", {1000, 100});
    app.Step(kFrame);
    UiOverlay draw;
    UploadModel device(Font::Default()->Atlas());
    draw.Draw(scene(), device);
    const std::size_t first = device.checked;
    EXPECT_GT(first, 0u);
    Label("Wq 失败 Zy", {1000, 400}, 170).GetRectTransform()->SetAnchoredPosition({0, -300});
    Label("jb 开始", {1000, 300}, 130).GetRectTransform()->SetAnchoredPosition({0, 300});
    app.Step(kFrame);
    draw.Draw(scene(), device);
    EXPECT_GT(device.checked, 2 * first);
    EXPECT_EQ(device.wrong, 0u);
}
