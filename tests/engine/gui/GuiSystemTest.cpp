#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/app/Application.h"
#include "engine/gui/GuiDrawer.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {
// A small tools window, as the debug panel draws one.
class ToolsWindow : public Component, public GuiDrawer {
public:
    int presses = 0;
    ImVec2 buttonCentre{0, 0};
    void OnGUI() override {
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        ImGui::SetNextWindowSize(ImVec2(440, 440));
        ImGui::Begin("作弊工具面板");
        ImGui::TextUnformatted("═══ 当前关卡 ═══");
        if (ImGui::Button("关闭面板", ImVec2(200, 35))) ++presses;
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        buttonCentre = ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2);
        ImGui::End();
    }
};
}  // namespace

TEST(GuiSystem, HeadlessFramesDrawChineseAndTakeClicks) {
    testsupport::TestApplication app;
    auto& gui = app.AddSystem<GuiSystem>();
    PointerSample pointer;
    gui.SetPointerSource([&] { return pointer; });
    auto& window = app.GetScene().CreateGameObject("CheatPanel").AddComponent<ToolsWindow>();
    gui.AddGlyphs("作弊");
    for (char32_t c : {U'作', U'弊', U'═', U'A'}) EXPECT_TRUE(gui.HasGlyph(c)) << static_cast<int>(c);
    EXPECT_FALSE(gui.HasGlyph(U'关')) << "the common Chinese glyphs wait for a window that needs them";
    gui.UseChineseGlyphs();
    for (char32_t c : {U'关', U'闭'}) EXPECT_TRUE(gui.HasGlyph(c)) << static_cast<int>(c);
    app.Step(1.0 / 60);
    ImDrawData* data = gui.DrawData();
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->TotalVtxCount, 100);

    // Display pixels from the top left become reference pixels from the bottom left.
    const glm::vec2 at(window.buttonCentre.x, 1920.0f - window.buttonCentre.y);
    pointer = {PointerPhase::Began, at};
    app.Step(1.0 / 60);
    EXPECT_EQ(window.presses, 0);
    pointer = {PointerPhase::Ended, at};
    app.Step(1.0 / 60);
    EXPECT_EQ(window.presses, 1);

    window.SetEnabled(false);
    app.Step(1.0 / 60);
    EXPECT_EQ(gui.DrawData()->TotalVtxCount, 0) << "a disabled drawer draws nothing";
}

TEST(GuiSystem, MeasuresTextAtAnySize) {
    GuiSystem gui;
    const glm::vec2 small = gui.MeasureText("NEED MORE COINS", 24);
    const glm::vec2 large = gui.MeasureText("NEED MORE COINS", 48);
    EXPECT_GT(small.x, 100.0f);
    EXPECT_NEAR(large.x, 2 * small.x, 2.0f);
    EXPECT_NEAR(large.y, 2 * small.y, 1.0f);
    // ImGui sizes a font by its line height, a little more than the characters' square.
    const float chinese = gui.MeasureText("金币", 40).x;
    EXPECT_GT(chinese, 60.0f);
    EXPECT_LE(chinese, 80.0f);
    EXPECT_EQ(gui.MeasureText("", 40).x, 0.0f);

    // Each size is baked at that size, with the glyphs asked for so far.
    ImFont* big = gui.SizedFont("金币", 118);
    ASSERT_NE(big, nullptr);
    EXPECT_FLOAT_EQ(big->FontSize, 118.0f);
    EXPECT_NE(big->FindGlyphNoFallback(U'金'), nullptr);
    EXPECT_EQ(big->FindGlyphNoFallback(U'银'), nullptr);
    EXPECT_NE(big->ContainerAtlas->TexID, nullptr) << "the atlas is an engine texture the GUI can draw";
}

// The font takes longer to bake than a frame: a run bakes it when a drawer first shows, not before.
TEST(GuiSystem, BakesTheFontWhenADrawerFirstShows) {
    Application app;
    auto& gui = app.AddSystem<GuiSystem>();
    auto& window = app.GetScene().CreateGameObject("CheatPanel").AddComponent<ToolsWindow>();
    window.SetEnabled(false);
    auto built = [&] {
        ImGuiContext* saved = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(gui.Context());
        const bool is = ImGui::GetIO().Fonts->IsBuilt();
        ImGui::SetCurrentContext(saved);
        return is;
    };
    app.StepFrames(3, 1.0 / 60);
    EXPECT_FALSE(built());
    EXPECT_EQ(gui.DrawData(), nullptr);
    window.SetEnabled(true);
    app.Step(1.0 / 60);
    EXPECT_TRUE(built());
    ASSERT_NE(gui.DrawData(), nullptr);
    EXPECT_GT(gui.DrawData()->TotalVtxCount, 100);
}

// A tap on a GUI window is the GUI's: the game (the hero aiming) and the UI below never see it.
TEST(GuiSystem, ATouchBeginningOnAWindowIsTakenFromTheGame) {
    testsupport::TempDir data;
    Application app(Application::Options{data.Path(), true});
    auto& input = app.AddSystem<InputSystem>();
    auto& gui = app.AddSystem<GuiSystem>();
    auto& window = app.GetScene().CreateGameObject("CheatPanel").AddComponent<ToolsWindow>();
    app.Step(1.0 / 60);

    const glm::vec2 onButton(window.buttonCentre.x, 1920.0f - window.buttonCentre.y);
    const glm::vec2 beside(800.0f, 1000.0f);
    const struct {
        glm::vec2 at;
        bool taken;
    } cases[] = {{onButton, true}, {beside, false}, {{30.0f, 1920.0f - 30.0f}, true}};
    for (const auto& c : cases) {
        input.PointerDown(c.at);
        app.Step(1.0 / 60);
        EXPECT_EQ(Input::TouchCount(), c.taken ? 0 : 1) << c.at.x << "," << c.at.y;
        EXPECT_EQ(Input::GetMouseButtonDown(0), !c.taken);
        EXPECT_EQ(input.RawTouchCount(), 1);
        const glm::vec2 off = c.at + glm::vec2(600.0f, -900.0f);
        input.PointerMove(off);  // dragged off the window: still the GUI's
        app.Step(1.0 / 60);
        EXPECT_EQ(Input::TouchCount(), c.taken ? 0 : 1);
        input.PointerUp(off);
        app.Step(1.0 / 60);
        app.Step(1.0 / 60);
    }
    EXPECT_EQ(window.presses, 0) << "the drag ended off the button";

    window.SetEnabled(false);
    app.Step(1.0 / 60);
    input.PointerDown(onButton);
    app.Step(1.0 / 60);
    EXPECT_EQ(Input::TouchCount(), 1) << "a closed window takes nothing";
    (void)gui;
}
