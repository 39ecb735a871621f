#include <cstdlib>
#include <filesystem>

#include <imgui.h>

#include "engine/gui/GuiDrawer.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "sdk/SdkToast.h"
#include "sdk/ToastGUI.h"
#include "support/TestApplication.h"
#include "support/sdk/SdkFixture.h"

using namespace testsupport;
using Korvo::ToastGUI;

namespace {
// Ten pixels a character at size 10, scaled with the font size; height the size itself.
glm::vec2 FixedMeasure(const std::string& text, float size) { return {static_cast<float>(text.size()) * size, size}; }
}  // namespace

TEST(ToastGUI, LayoutPicksTheLargestSizeUnderTheWidthLimitAndCentres) {
    struct Case { float width, height; std::string text; int size; float bgWidth; };
    const Case cases[] = {
        {1080, 1920, "hi", 118, 864},                  // 236 < 691.2
        {1080, 1920, "abcdefghij", 64, 864},           // 10 chars: 80 -> 800 too wide, 64 -> 640 fits
        {500, 800, "abc", 118, 600},                    // narrow screens still get 600
        {3000, 1920, "abc", 118, 1920},                 // wide screens stop at 1920
        {1080, 1920, std::string(200, 'x'), 24, 864},   // fits no size: the smallest, wider than the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        const auto layout = ToastGUI::ComputeLayout(c.width, c.height, c.text, FixedMeasure);
        EXPECT_EQ(layout.fontSize, c.size);
        const glm::vec2 text = FixedMeasure(c.text, c.size);
        EXPECT_FLOAT_EQ(layout.RectBg.z, c.bgWidth);
        EXPECT_FLOAT_EQ(layout.RectBg.w, text.y + 44);
        EXPECT_FLOAT_EQ(layout.RectBg.x, c.width / 2 - c.bgWidth / 2);
        EXPECT_FLOAT_EQ(layout.RectBg.y, c.height / 2 - (text.y + 44) / 2);
        EXPECT_FLOAT_EQ(layout.RectLabel.z, text.x);
        EXPECT_FLOAT_EQ(layout.RectLabel.x + layout.RectLabel.z / 2, c.width / 2);
        EXPECT_FLOAT_EQ(layout.RectLabel.y + layout.RectLabel.w / 2, c.height / 2);
    }
}

TEST_F(SdkFixture, ToastShowsForItsDurationOfRealTimeAndNumbersEachOne) {
    SetChannel(Korvo::AppChannel::Huawei_VentoSDK);  // no adapter: the facade shows it itself
    EXPECT_EQ(Korvo::SdkToast::Toast("已获得", false, 1.0f), 1);
    const int id = Korvo::SdkToast::Toast("皮肤已解锁", true, 1.5f);
    EXPECT_EQ(id, 2);
    ToastGUI* toast = ToastGUI::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetGameObject().Name(), "KORVO_TOAST_GUI");
    EXPECT_EQ(toast->TxtContent(), "皮肤已解锁");

    engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the toast
    StepSeconds(1.5);
    EXPECT_TRUE(toast->IsPlaying());
    StepSeconds(0.25);
    EXPECT_FALSE(toast->IsPlaying());
    engine::Time::SetTimeScale(1.0f);
}

namespace {
// A tools window over the top half of the screen, as the debug panel draws one.
class TopPanel : public engine::Component, public engine::GuiDrawer {
public:
    void OnGUI() override {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(540, 470));
        ImGui::Begin("作弊工具面板");
        ImGui::TextUnformatted("═══ 当前关卡 ═══");
        ImGui::End();
    }
};
}  // namespace

TEST(ToastGUIRender, TheToastIsDrawnCentredOverTheGuiWithItsBackgroundAndWhiteText) {
    testsupport::TestApplication app;
    auto device = engine::GlRenderDevice::CreateOffscreen({540, 960});
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 context here (neither EGL nor an X display): toast pixel test skipped";
    auto& render = app.AddSystem<engine::RenderSystem>(std::move(device));
    auto& gui = app.AddSystem<engine::GuiSystem>();
    gui.AttachRenderer(render);
    engine::GameObject& cam = app.GetScene().CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    const glm::u8vec4 sky(64, 115, 179, 255);
    cam.AddComponent<engine::Camera>().SetBackgroundColor(glm::vec4(sky) / 255.0f);
    app.GetScene().CreateGameObject("CheatPanel").AddComponent<TopPanel>();
    app.Step(1.0 / 60);  // the GUI learns the frame's size

    ToastGUI* toast = ToastGUI::Instance();
    ASSERT_NE(toast, nullptr);
    toast->ShowToast("皮肤已解锁", 2.0f);
    const ToastGUI::Layout& layout = toast->CurrentLayout();
    // The device's 1080 pixels are the frame's 540: everything at half size, on screen.
    EXPECT_EQ(layout.screen, glm::vec2(540, 960));
    EXPECT_FLOAT_EQ(layout.RectBg.z, 432.0f);
    EXPECT_EQ(layout.fontSize, 118);
    EXPECT_FLOAT_EQ(layout.fontPixels, 59.0f);
    // Measured with the font it is drawn with: five glyphs a little narrower than its line height.
    EXPECT_GT(layout.RectLabel.z, 4 * 59.0f);
    EXPECT_LT(layout.RectLabel.z, 5 * 59.0f + 4);

    engine::PixelImage frame;
    const int id = render.AddOverlay(1000, [&](engine::RenderDevice& d) { d.ReadScreen(frame); });
    app.Step(1.0 / 60);
    render.RemoveOverlay(id);
    const char* out = std::getenv("TARROWIN_TOAST_PNG");
    frame.WritePng(out ? out : (std::filesystem::current_path() / "toast.png"));
    ASSERT_EQ(frame.width, 540);

    // Rows from the top, as the GUI counts them.
    auto white = [&](int x, int y) {
        const glm::u8vec4 p = frame.Pixel(x, y);
        return p.r > 220 && p.g > 220 && p.b > 220;
    };
    const glm::vec4 bg = layout.RectBg, label = layout.RectLabel;
    auto inside = [](const glm::vec4& r, int x, int y, float margin) {
        return x >= r.x + margin && x < r.x + r.z - margin && y >= r.y + margin && y < r.y + r.w - margin;
    };
    int textPixels = 0, textOverPanel = 0, strayWhite = 0;
    for (int y = static_cast<int>(bg.y); y < static_cast<int>(bg.y + bg.w); ++y)
        for (int x = static_cast<int>(bg.x); x < static_cast<int>(bg.x + bg.z); ++x) {
            if (!white(x, y)) continue;
            if (inside(label, x, y, -1.0f)) {
                ++textPixels;
                if (y < 470) ++textOverPanel;
            } else {
                ++strayWhite;
            }
        }
    EXPECT_GT(textPixels, 400) << "white text in the label's rectangle";
    EXPECT_GT(textOverPanel, 50) << "drawn over the debug window";
    EXPECT_EQ(strayWhite, 0) << "no text outside the label";

    // Below the panel: the dark translucent background between the label and the toast's edge
    // darkens the sky; past the edge the sky shows.
    const int belowY = static_cast<int>(bg.y + bg.w) - 8;
    const glm::u8vec4 shaded = frame.Pixel(static_cast<int>(bg.x + bg.z / 2), belowY);
    EXPECT_LT(shaded.b, sky.b / 2) << "background at the toast's bottom";
    EXPECT_GT(shaded.b, 10) << "translucent";
    EXPECT_EQ(frame.Pixel(static_cast<int>(bg.x) - 4, belowY), sky);
    EXPECT_EQ(frame.Pixel(static_cast<int>(bg.x + bg.z / 2), static_cast<int>(bg.y + bg.w) + 4), sky);
}
