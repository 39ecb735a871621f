/*
 * Checks how the panel manager keeps its back stack, closes the previous panel, steps back and
 * builds panels from templates. Some tests register panels by hand with zero fade times, so their
 * state can be read right after a call. Others load a scene, written by the test or the game's
 * own, and read how the manager set up its containers. Results come from the manager's stack and
 * current panel, from the panels themselves and from the captured log.
 */
#include "PanelTestScene.h"
#include "engine/assets/Resources.h"
#include "foundation/UIPanelManager.h"

using namespace paneltest;
using engine::LogKind;
using Framework::UIPanelManager;
using Stack = std::vector<std::string>;

namespace {

class UIPanelManagerTest : public PanelScene {
protected:
    UIPanelManager& Manager() { return *UIPanelManager::Instance(); }
    // Panels registered by hand, fading in and out at once.
    void AddPanels(std::initializer_list<const char*> ids) {
        for (const char* id : ids) Manager().RegisterPanel(&Panel(id, 0.0f, 0.0f));
    }
    // Asks the panel in the scene, not the manager. An id that no panel carries also gives false,
    // so a false result does not show by itself that the panel exists and is closed.
    bool IsOpen(const std::string& id) {
        for (auto* panel : scene().FindObjectsOfType<TestPanel>(true))
            if (panel->PanelId() == id) return panel->IsOpen();
        return false;
    }
};

// A scene as the game's: containers under one canvas, the manager naming them and its templates.
constexpr const char* kScene = R"([
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
     {"name": "DefaultCanvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
     {"name": "PopupCanvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}
   ]},
  {"name": "UIPanelManager", "components": [
    {"type": "Framework::UIPanelManager", "m_DefaultCanvas": DEFAULT, "m_PopupCanvas": "Canvas/PopupCanvas",
     "m_PanelPrefabs": ["templates/SkinPanel", "templates/ReviewPanel"]}]}
])";

// The object's name ends in Template while the panel id does not, which lets a test see that a
// built panel is renamed to its id. The position is checked later too, to show that placing the
// panel in a container keeps its layout.
std::string PanelTemplate(const std::string& id, const std::string& layer) {
    return R"({"name": ")" + id + R"(Template", "components": [
      {"type": "RectTransform", "anchoredPosition": [10, 20], "sizeDelta": [300, 400]},
      {"type": "paneltest::TestPanel", "m_PanelId": ")" + id + R"(", "m_CanvasLayer": ")" + layer + R"("}]})";
}

}  // namespace

TEST_F(UIPanelManagerTest, BackStackPushesOnceAndKeepsTheNewestFive) {
    AddPanels({"SkinPanel", "A", "B", "C", "D", "E", "F"});
    Manager().RegisterMainUI("Home");
    Manager().OpenPanel("SkinPanel", true, true);
    // The top of the stack already names SkinPanel, so this second opening adds no entry.
    Manager().OpenPanel("SkinPanel", true, true);
    EXPECT_EQ(Manager().PanelStack(), (Stack{"MAIN_UI", "SkinPanel"}));

    // Closing the current panel forgets it, but the top already names it.
    Manager().ClosePanel("SkinPanel");
    EXPECT_EQ(Manager().CurrentPanel(), nullptr);
    Manager().OpenPanel("SkinPanel", true, true);
    EXPECT_EQ(Manager().PanelStack(), (Stack{"MAIN_UI", "SkinPanel"}));

    Manager().RegisterMainUI("Home");
    // Six pushes into a stack that holds five: A falls off the bottom, and so does everything
    // older than it.
    for (const char* id : {"A", "B", "C", "D", "E", "F"}) Manager().OpenPanel(id, true, true);
    EXPECT_EQ(Manager().PanelStack(), (Stack{"B", "C", "D", "E", "F"})) << "the marker was the oldest";

    // A is no longer in the stack, so F still being last shows that the false third argument held
    // the push back.
    Manager().OpenPanel("A", true, false);
    EXPECT_EQ(Manager().PanelStack().back(), "F") << "not pushed when asked not to";
}

TEST_F(UIPanelManagerTest, ClosingOthersClosesOnlyThePreviousPanel) {
    AddPanels({"A", "B", "C"});
    Manager().OpenPanel("A", false, false);
    Manager().OpenPanel("B", false, false);
    // B is the current panel at this point and closes. A was opened before it and stays open,
    // because closing others reaches back one panel and no further.
    Manager().OpenPanel("C", true, false);
    EXPECT_TRUE(IsOpen("A"));
    EXPECT_FALSE(IsOpen("B"));
    EXPECT_TRUE(IsOpen("C"));

    // This reaches A as well, which stayed open although it was no longer the current panel.
    Manager().CloseAllPanels();
    for (const char* id : {"A", "B", "C"}) EXPECT_FALSE(IsOpen(id)) << id;
    EXPECT_TRUE(Manager().PanelStack().empty());
    EXPECT_EQ(Manager().CurrentPanel(), nullptr);
}

TEST_F(UIPanelManagerTest, GoBackReopensThePreviousPanelAndReturnsToTheMainScreen) {
    AddPanels({"A", "B"});
    Manager().RegisterMainUI("Home");
    Manager().OpenPanel("A", true, true);
    Manager().OpenPanel("B", true, true);

    Manager().GoBack();
    Frames(2);
    EXPECT_TRUE(IsOpen("A"));
    EXPECT_FALSE(IsOpen("B"));
    EXPECT_FALSE(Manager().IsNavigating());
    // B's entry is gone and A stands once: reopening a panel on the way back does not push it
    // again.
    EXPECT_EQ(Manager().PanelStack(), (Stack{"MAIN_UI", "A"}));

    // Below A lies the main screen's marker, so this step closes A and empties the stack, marker
    // included.
    Manager().GoBack();
    EXPECT_FALSE(IsOpen("A"));
    EXPECT_TRUE(Manager().PanelStack().empty());
}

TEST_F(UIPanelManagerTest, GoBackThatCannotReopenItsPanelStillRecordsLaterOpens) {
    AddPanels({"A", "B", "C"});
    Manager().OpenPanel("A", true, true);
    Manager().OpenPanel("B", true, true);
    for (auto* panel : scene().FindObjectsOfType<TestPanel>(true))
        if (panel->PanelId() == "A") engine::Scene::DestroyImmediate(&panel->GetGameObject());

    Manager().GoBack();  // "A" is gone and has no template
    Frames(2);
    EXPECT_FALSE(Manager().IsNavigating());
    Manager().OpenPanel("C", true, true);
    // B's entry left with the step back, while A's stays although its panel is gone. Reopening
    // during a step back pushes nothing, so C is recorded because that step has ended.
    EXPECT_EQ(Manager().PanelStack(), (Stack{"A", "C"}));
}

TEST_F(UIPanelManagerTest, TemplatesArePlacedOnTheirLayersContainerAndRemadeWhenDestroyed) {
    WriteAsset("templates/SkinPanel.json", PanelTemplate("SkinPanel", "Popup"));
    // The scene names a container for Popup but none for HUD, so this panel has to fall back to
    // the default container.
    WriteAsset("templates/ReviewPanel.json", PanelTemplate("ReviewPanel", "HUD"));
    std::string text = kScene;
    // DEFAULT stands bare in the scene text, so the replacement brings its own quotes; the test
    // without a default container puts a plain null there.
    text.replace(text.find("DEFAULT"), 7, "\"Canvas/DefaultCanvas\"");
    WriteAsset("scenes/Panels.json", text);
    ASSERT_TRUE(engine::Resources::LoadScene(scene(), "scenes/Panels"));

    Manager().OpenPanel("SkinPanel", true, true);
    auto* skin = scene().FindObjectOfType<TestPanel>(true);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetGameObject().Name(), "SkinPanel");
    EXPECT_EQ(skin->GetTransform().Parent()->GetGameObject().Name(), "PopupCanvas");
    EXPECT_EQ(dynamic_cast<engine::RectTransform&>(skin->GetTransform()).AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(hooks.front(), "SkinPanel.Awake");
    EXPECT_TRUE(skin->IsOpen());

    Manager().OpenPanel("ReviewPanel", true, false);
    auto* review = static_cast<TestPanel*>(Manager().CurrentPanel());
    EXPECT_EQ(review->GetTransform().Parent()->GetGameObject().Name(), "DefaultCanvas") << "no HUD container";

    engine::Scene::DestroyImmediate(&skin->GetGameObject());
    // The manager has already built this panel once. It must notice that the object is gone and
    // build the template again instead of opening the destroyed one.
    Manager().OpenPanel("SkinPanel", true, true);
    ASSERT_NE(Manager().CurrentPanel(), nullptr);
    EXPECT_EQ(Manager().CurrentPanel()->GetGameObject().Name(), "SkinPanel");
    EXPECT_EQ(scene().FindObjectsOfType<TestPanel>(true).size(), 2u);
}

TEST_F(UIPanelManagerTest, ATemplateWithNoContainerGivesItsErrorAndNoPanel) {
    // The capture starts before the scene loads, because the error about the missing default is
    // expected as soon as loading is done.
    DebugLogCapture log;
    WriteAsset("templates/SkinPanel.json", PanelTemplate("SkinPanel", "Overlay"));
    WriteAsset("templates/ReviewPanel.json", PanelTemplate("ReviewPanel", "Popup"));
    std::string text = kScene;
    text.replace(text.find("DEFAULT"), 7, "null");
    WriteAsset("scenes/Panels.json", text);
    ASSERT_TRUE(engine::Resources::LoadScene(scene(), "scenes/Panels"));
    EXPECT_TRUE(log.Has(LogKind::Error, "UIPanelManager：未指定默认 Canvas 容器！所有面板都需要一个默认容器"));

    bool completed = false;
    // The Overlay layer has no container and there is no default to fall back to, so the opening
    // fails as a whole: no panel, no completion call and no stack entry.
    Manager().OpenPanel("SkinPanel", true, true, [&] { completed = true; });
    EXPECT_TRUE(log.Has(LogKind::Error, "UIPanelManager：未找到 Canvas 容器：Overlay"));
    EXPECT_TRUE(log.Has(LogKind::Error, "UIPanelManager：未找到面板：SkinPanel"));
    // No panel at all also means that ReviewPanel, whose container does exist, was not built ahead
    // of its first opening.
    EXPECT_EQ(scene().FindObjectOfType<TestPanel>(true), nullptr);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Manager().PanelStack().empty());

    Manager().OpenPanel("ReviewPanel", true, true);  // its own layer has a container
    EXPECT_NE(scene().FindObjectOfType<TestPanel>(true), nullptr);
}

TEST_F(UIPanelManagerTest, TheGameSceneGivesEveryLayerItsOwnContainer) {
    DebugLogCapture log;
    ASSERT_TRUE(engine::Resources::LoadScene(scene(), "scenes/Game"));
    for (const char* layer : {"HUD", "Popup", "Fullscreen", "Overlay", "System"})
        EXPECT_TRUE(log.Has(LogKind::Info, std::string("UIPanelManager：Canvas 层级 [") + layer + "] -> " + layer + "Canvas"))
            << layer;
    // Five layers and the default make six.
    EXPECT_TRUE(log.Has(LogKind::Info, "UIPanelManager：已配置 6 个 Canvas 容器（含默认）"));
}
