/*
 * Draws one ImGui window through a real OpenGL device into an offscreen frame and checks the
 * pixels that come out. The panel is an ordinary component in the scene, so stepping the
 * application makes the GUI system call it and the render system put the result over the camera's
 * black background. An overlay copies the finished screen into an image, which is written out as a
 * PNG and then sampled inside and outside the window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <imgui.h>

#include "engine/app/Application.h"
#include "engine/gui/GuiDrawer.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {
class Panel : public Component, public GuiDrawer {
public:
    void OnGUI() override {
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        ImGui::SetNextWindowSize(ImVec2(440, 300));
        ImGui::Begin("作弊工具面板");
        ImGui::TextUnformatted("═══ 当前关卡 ═══");
        ImGui::TextUnformatted("索引 [3] 第4关");
        ImGui::Button("关闭面板", ImVec2(200, 35));
        ImGui::End();
    }
};
}  // namespace

TEST(GuiRender, TheGuiIsDrawnOverTheFrameOffscreen) {
    testsupport::TestApplication app;
    auto device = GlRenderDevice::CreateOffscreen({540, 960});
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 context here (neither EGL nor an X display): GUI pixel test skipped";
    auto& render = app.AddSystem<RenderSystem>(std::move(device));
    auto& gui = app.AddSystem<GuiSystem>();
    gui.AttachRenderer(render);
    GameObject& cam = app.GetScene().CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().SetBackgroundColor({0, 0, 0, 1});
    app.GetScene().CreateGameObject("CheatPanel").AddComponent<Panel>();

    PixelImage frame;
    const int id = render.AddOverlay(1000, [&](RenderDevice& d) { d.ReadScreen(frame); });
    app.Step(1.0 / 60);
    app.Step(1.0 / 60);
    // The overlay writes to the local image through a reference, and that image is destroyed
    // before the application, so the overlay goes first.
    render.RemoveOverlay(id);
    const char* out = std::getenv("TARROWIN_GUI_PNG");
    frame.WritePng(out ? out : (std::filesystem::current_path() / "gui-panel.png"));

    ASSERT_EQ(frame.width, 540);
    // The window covers x 20 to 460 and y 20 to 320 from the top left: (300, 250) falls within it
    // and (500, 700) does not.
    const glm::u8vec4 inside = frame.Pixel(300, 250), outside = frame.Pixel(500, 700);
    EXPECT_GT(static_cast<int>(inside.r) + inside.g + inside.b, 30) << "the window's background";
    EXPECT_EQ(outside, glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(gui.DrawData()->DisplaySize.x, 540.0f) << "display pixels are the frame's";
}
