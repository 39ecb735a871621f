/*
 * Draws one canvas with an OpenGL device that needs no window and checks the pixels it leaves.
 * SetUp joins the renderer to the UI system and adds a camera with a known backdrop, Frame steps
 * the app and reads the screen back, and At turns reference-screen points into pixels. The test
 * samples chosen points of an image, a radial fill, a faded box and two texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr glm::ivec2 kFrameSize{540, 960};  // half the reference screen
const glm::vec4 kBackdrop{0.1f, 0.1f, 0.2f, 1.0f};

// A 4 x 4 checkerboard of yellow and green.
std::shared_ptr<Texture> Checker() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool odd = (x + y) % 2;
            // Green is 220 in both colours, so red alone tells them apart: 40 on odd texels, 250
            // on even ones.
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(odd ? 40 : 250), 220, 40, 255});
        }
    auto t = Texture::Create(4, 4, rgba.data());
    // Point filtering keeps each texel flat up to its edge, so a sample inside one is not mixed
    // with its neighbour.
    t->SetFilter(FilterMode::Point);
    return t;
}

bool Near(glm::u8vec4 p, glm::vec4 c, int tolerance = 12) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(static_cast<int>(p[i]) - static_cast<int>(c[i] * 255.0f + 0.5f)) > tolerance) return false;
    return true;
}
}  // namespace

class UiRenderTest : public UiFixture {
protected:
    void SetUp() override {
        auto device = GlRenderDevice::CreateOffscreen(kFrameSize);
        // The skip returns from SetUp at once, so render stays null, and the test body does not
        // run.
        if (!device) GTEST_SKIP() << "no OpenGL 3.3 context here (neither EGL nor an X display): UI pixel test skipped";
        render = &app.AddSystem<RenderSystem>(std::move(device));
        ui.AttachRenderer(*render);
        GameObject& cam = scene().CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetBackgroundColor(kBackdrop);
    }
    PixelImage Frame() {
        PixelImage image;
        // The overlay reads the screen while the step is drawing. It writes to a local image by
        // reference, so it has to be removed before this method returns.
        const int id = render->AddOverlay(1000, [&](RenderDevice& d) { d.ReadScreen(image); });
        app.Step(kFrame);
        render->RemoveOverlay(id);
        return image;
    }
    // A reference-screen point in the half-size frame (rows from the top).
    static glm::u8vec4 At(const PixelImage& frame, glm::vec2 reference) {
        // Halves both axes and flips y, since reference points count from the bottom: {270, 1500}
        // reads column 135, row 210.
        return frame.Pixel(static_cast<int>(reference.x / 2), static_cast<int>((1920 - reference.y) / 2));
    }
    RenderSystem* render = nullptr;
};

TEST_F(UiRenderTest, CanvasWithImageRadialFillAndTextsDrawsOffscreen) {
    auto& picture = ImageBox("Picture", {270, 1500}, {400, 400});
    picture.SetSprite(Sprite::Create(Checker()));

    auto& ring = ImageBox("Cooldown", {810, 1500}, {400, 400});
    ring.SetColor({1.0f, 0.5f, 0.1f, 1.0f});
    ring.SetType(Image::Type::Filled);
    ring.SetFillMethod(Image::FillMethod::Radial360);
    ring.SetFillOrigin(Image::Origin360::Top);
    ring.SetFillAmount(0.25f);

    auto& english = Box("English", {540, 1000}, {1000, 160}).GetGameObject().AddComponent<Text>();
    english.SetText("Victory! Tap to continue");
    english.SetFontSize(72);
    english.SetColor({1, 1, 1, 1});
    english.SetAlignment(TextAnchor::MiddleCenter);
    auto& chinese = Box("Chinese", {540, 700}, {1000, 160}).GetGameObject().AddComponent<Text>();
    chinese.SetText("胜利！恭喜获得新皮肤");
    chinese.SetFontSize(80);
    chinese.SetFontStyle(Text::FontStyle::Bold);
    chinese.SetColor({1.0f, 0.85f, 0.2f, 1.0f});
    chinese.SetAlignment(TextAnchor::MiddleCenter);

    // Half transparent over the backdrop: alpha blending with the group's alpha.
    RectTransform& faded = Box("Faded", {540, 300}, {400, 200});
    faded.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // The image itself is opaque red; the half transparency comes only from the group on its
    // parent.
    ImageBox("Red", {0, 0}, {400, 200}, &faded).SetColor({1, 0, 0, 1});

    const PixelImage frame = Frame();
    ASSERT_EQ(frame.width, kFrameSize.x);
    const char* out = std::getenv("TARROWIN_UI_PNG");
    const std::filesystem::path file = out ? out : (std::filesystem::current_path() / "ui-canvas.png");
    EXPECT_TRUE(frame.WritePng(file)) << file;

    EXPECT_TRUE(Near(At(frame, {20, 20}), kBackdrop)) << "the backdrop shows where there is no UI";
    // The checkerboard: four texels across 400 pixels, so its corners differ in colour.
    const glm::u8vec4 a = At(frame, {270 - 150, 1500 + 150}), b = At(frame, {270 - 50, 1500 + 150});
    // The picture starts at x = 70 and a texel is 100 wide, so x = 120 falls in the first and x =
    // 220 in the second. Their red values are about 210 apart.
    EXPECT_GT(std::abs(static_cast<int>(a.r) - static_cast<int>(b.r)), 150);
    EXPECT_GT(a.g, 200);
    // The quarter from the top, clockwise: the upper right of the ring's square only.
    EXPECT_TRUE(Near(At(frame, {810 + 100, 1500 + 100}), {1.0f, 0.5f, 0.1f, 1.0f}));
    EXPECT_TRUE(Near(At(frame, {810 - 100, 1500 + 100}), kBackdrop));
    EXPECT_TRUE(Near(At(frame, {810 + 100, 1500 - 100}), kBackdrop));
    // Half backdrop and half red gives {0.55, 0.05, 0.1, 1}.
    EXPECT_TRUE(Near(At(frame, {540, 300}), glm::mix(kBackdrop, glm::vec4(1, 0, 0, 1), 0.5f)));

    // Both texts leave ink inside their rectangles and none far outside.
    auto inked = [&](glm::vec2 centre, glm::vec4 colour) {
        // Samples every fourth unit of a 1000 by 160 area, 250 by 40 points, and counts those near
        // the colour. The wide tolerance of 40 also takes in some smoothed glyph edges.
        int count = 0;
        for (float x = centre.x - 500; x < centre.x + 500; x += 4)
            for (float y = centre.y - 80; y < centre.y + 80; y += 4) count += Near(At(frame, {x, y}), colour, 40);
        return count;
    };
    EXPECT_GT(inked({540, 1000}, {1, 1, 1, 1}), 200);
    EXPECT_GT(inked({540, 700}, {1.0f, 0.85f, 0.2f, 1.0f}), 300);
    // This strip runs from y = 770 to 930, mostly in the gap between the text boxes, which end at
    // 780 and begin at 920.
    EXPECT_EQ(inked({540, 850}, {1, 1, 1, 1}), 0);
}
