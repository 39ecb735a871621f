/*
 * Loads a UI panel from a JSON template, checks its layout and controls, copies the live panel and
 * reads both back through the scene dump. SetUp registers the engine types and writes the template
 * into a temporary folder that becomes the resource root; TearDown restores the usual root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>


#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/SceneDump.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// The order of the components matters: the test finds Title's Text at index 1 and Confirm's Button
// at index 2 of the dump.
constexpr const char* kPanel = R"({
  "name": "VictoryPanel",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "CanvasGroup", "alpha": 0.5},
    {"type": "Image", "color": "#336699"}
  ],
  "children": [
    {"name": "Confirm", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
       "anchoredPosition": [0, 100], "sizeDelta": [300, 120]},
      {"type": "Image"},
      {"type": "Button", "interactable": false, "targetGraphic": "Confirm"}
    ]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
      {"type": "Text", "text": "胜利 Victory", "fontSize": 60, "alignment": "MiddleCenter", "fontStyle": "Bold"}
    ]}
  ]
})";

// Searches depth first, an object before its children, and returns null when the name is missing.
// The result points into the given JSON, which must outlive it.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o["name"] == name) return &o;
        if (const auto* found = FindObject(o["children"], name)) return found;
    }
    return nullptr;
}
}  // namespace

class UiTemplateTest : public UiFixture {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        std::filesystem::create_directories(root / "templates");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(root / "templates" / "VictoryPanel.json") << kPanel;
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is shared by the whole process; left alone, later tests would look in a folder
        // that is gone.
        Resources::SetRoot(TARROWIN_ASSETS_DIR);
    }
    testsupport::TempDir folder;
    // Initialised from folder, so it has to stay declared after it.
    const std::filesystem::path root = folder.Path();
};

TEST_F(UiTemplateTest, TemplatesSetLayoutAndControlsAndTheDumpShowsThem) {
    GameObject* panel = Instantiate(Resources::Load<Template>("templates/VictoryPanel"), canvasRect);
    ASSERT_TRUE(panel);
    auto* rect = dynamic_cast<RectTransform*>(&panel->GetTransform());
    ASSERT_TRUE(rect) << "the template's RectTransform is the object's transform";
    EXPECT_EQ(rect->ScreenRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_NEAR(panel->GetComponent<Image>()->Color().b, 0x99 / 255.0f, 1e-6f);

    auto* confirm = dynamic_cast<RectTransform*>(rect->Find("Confirm"));
    ASSERT_TRUE(confirm);
    // Anchor and pivot are at the bottom middle: x is 540 less half the width of 300, which is
    // 390, and y is the offset of 100.
    EXPECT_EQ(confirm->ScreenRect(), (Rect{390, 100, 300, 120}));
    auto* button = confirm->GetGameObject().GetComponent<Button>();
    EXPECT_EQ(button->TargetGraphic(), confirm->GetGameObject().GetComponent<Image>());
    EXPECT_FALSE(button->Interactable());
    auto* title = rect->Find("Title")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(title->GetFontStyle(), Text::FontStyle::Bold);
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);

    // A copy of the live panel under another parent keeps its local layout.
    RectTransform& half = Box("Half", {540, 480}, {1080, 960});
    GameObject* copy = Instantiate(*panel, &half);
    ASSERT_TRUE(copy);
    // Half covers the lower half of the screen, so its bottom middle is also the canvas's and the
    // button lands on the same spot.
    EXPECT_EQ(dynamic_cast<RectTransform*>(copy->GetTransform().Find("Confirm"))->ScreenRect(), (Rect{390, 100, 300, 120}));
    // The stretched anchors make the copy fill its new parent, 960 high instead of 1920.
    EXPECT_EQ(dynamic_cast<RectTransform&>(copy->GetTransform()).ScreenRect(), (Rect{0, 0, 1080, 960}));

    const nlohmann::json dump = SceneDump::Describe(scene());
    const auto* dumpedTitle = FindObject(dump["objects"], "Title");
    const auto* dumpedConfirm = FindObject(dump["objects"], "Confirm");
    ASSERT_TRUE(dumpedTitle && dumpedConfirm);
    EXPECT_EQ((*dumpedTitle)["components"][1]["text"], "胜利 Victory");
    EXPECT_EQ((*dumpedConfirm)["components"][2]["interactable"], false);
    button->SetInteractable(true);
    panel->GetComponent<CanvasGroup>()->SetInteractable(false);
    // A fresh description is needed, as the first one holds the values from before these two
    // changes.
    const auto again = SceneDump::Describe(scene());
    EXPECT_EQ((*FindObject(again["objects"], "Confirm"))["components"][2]["interactable"], false) << "its group says no";
}
