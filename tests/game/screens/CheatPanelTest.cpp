#include <string>

#include <imgui.h>

#include "engine/app/Application.h"
#include "engine/gui/GuiSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/storage/Prefs.h"
#include "foundation/CheckInManager.h"
#include "foundation/CoinManager.h"
#include "foundation/RemoveAdsManager.h"
#include "foundation/SkillManager.h"
#include "foundation/SkinOwnership.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/CheatPanel.h"
#include "screens/CheckInPanel.h"
#include "support/SavedPrefs.h"
#include "support/TemplateTree.h"

using namespace screenstest;
using Tarrowin::CheatPanel;

namespace {

class CheatPanelTest : public ScreensFixture {
protected:
    CheatPanel& Make() {
        CheatPanel& made = Screen<CheatPanel>("templates/screens/CheatPanel");
        Frames(1);
        return made;
    }
    // `count` taps on the trigger, `gap` seconds apart.
    void Taps(int count, double gap) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Press("CheatTrigger"));
            Seconds(gap);
        }
    }
};

// A component that writes its in-memory value back as it goes, as a running manager would.
class ResavesOnQuit : public engine::Component {
protected:
    void OnDestroy() override {
        engine::Prefs().SetInt("Coins", 4321);
        engine::Prefs().Save();
    }
};

}  // namespace

TEST_F(CheatPanelTest, ATapRunOpensThePanelAndTheFirstOpeningLowersTheRunForGood) {
    CheatPanel& panel = Make();
    EXPECT_FALSE(panel.IsPanelVisible());
    EXPECT_EQ(panel.CurrentRequiredClicks(), 8);

    Taps(12, 0.5);  // each pause is longer than the 0.4 s window: every tap starts a new run
    EXPECT_FALSE(panel.IsPanelVisible());
    Taps(7, 0.25);
    EXPECT_FALSE(panel.IsPanelVisible());
    EXPECT_FALSE(engine::Prefs().HasKey(CheatPanel::c_CheatPanelOpenedKey));
    Taps(1, 0.25);
    EXPECT_TRUE(panel.IsPanelVisible());
    EXPECT_EQ(testsupport::OpenSaved(dataDir)->GetInt(CheatPanel::c_CheatPanelOpenedKey), 1) << "saved at once";
    EXPECT_EQ(panel.CurrentRequiredClicks(), 5);

    panel.HidePanel();
    Taps(4, 0.25);
    EXPECT_FALSE(panel.IsPanelVisible());
    Taps(1, 0.25);
    EXPECT_TRUE(panel.IsPanelVisible());

    // A later start reads the key: the short run from the first tap.
    engine::Scene::DestroyImmediate(&panel.GetGameObject());
    EXPECT_EQ(Make().CurrentRequiredClicks(), 5);
}

TEST_F(CheatPanelTest, TheWindowScalesWithTheScreenDensity) {
    const std::pair<float, float> cases[] = {{480, 3}, {72, 1}, {0, 1}, {-20, 1}, {192, 2}, {96, 1}, {144, 1.5f}};
    for (auto [dpi, scale] : cases) EXPECT_FLOAT_EQ(CheatPanel::CalculateScaleFactor(dpi), scale) << dpi;

    // The screen's own density, read when the panel starts, sizes the drawn window.
    auto& gui = app->AddSystem<engine::GuiSystem>();
    engine::Screen::SetDpi(480);
    CheatPanel& panel = Make();
    engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(panel.ScaleFactor(), 3.0f);
    panel.ShowPanel();
    Frames(1);
    EXPECT_TRUE(gui.CoversPoint({1000.0f, 1920.0f - 1300.0f})) << "440 units wide and high at (20, 20), times 3";
    EXPECT_FALSE(gui.CoversPoint({1000.0f, 1920.0f - 1400.0f}));
}

TEST_F(CheatPanelTest, GrantsReachTheManagersAndDoNothingWithoutThem) {
    CheatPanel& panel = Make();
    panel.OnGrant10000CoinsClicked();  // no managers yet: nothing happens, nothing breaks
    panel.OnGrant5SkillsClicked();
    panel.OnNextLevelClicked();
    panel.OnJumpToLevelClicked();

    auto& coins = scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
    auto& skills = scene().CreateGameObject("SkillManager").AddComponent<SkillManager>();
    Frames(1);
    const int speed = skills.GetSpeedSkillCount(), strength = skills.GetStrengthSkillCount(), before = coins.CurrentCoins();
    panel.OnGrant10000CoinsClicked();
    panel.OnGrant5SkillsClicked();
    panel.OnGrantAllSkinsClicked();
    EXPECT_EQ(coins.CurrentCoins(), before + 10000);
    EXPECT_EQ(skills.GetSpeedSkillCount(), speed + 5);
    EXPECT_EQ(skills.GetStrengthSkillCount(), strength + 5);
    for (int skin = 0; skin < 20; ++skin) EXPECT_TRUE(SkinOwnership::IsOwned(skin)) << skin;
    EXPECT_FALSE(SkinOwnership::IsOwned(20));
}

// Clearing every key while the managers run would leave them to write their old values back
// into the emptied store: the game restarts instead, and nothing written on the way out stays.
TEST_F(CheatPanelTest, ClearingAllDataRestartsTheGameOnAnEmptyStore) {
    CheatPanel& panel = Make();
    scene().CreateGameObject("Manager").AddComponent<ResavesOnQuit>();
    engine::Prefs().SetInt(RemoveAdsManager::KeyRemoveAds, 1);
    engine::Prefs().SetInt("tarrowin.skin.owned.13", 1);
    engine::Prefs().Save();

    panel.OnClearAllDataClicked();
    EXPECT_FALSE(engine::Prefs().HasKey(RemoveAdsManager::KeyRemoveAds)) << "deleted and saved at once";
    EXPECT_TRUE(app->Restarting());
    Frames(1);
    EXPECT_FALSE(engine::Application::IsPlaying()) << "the frame ends the run for a fresh start";
    auto saved = testsupport::OpenSaved(dataDir);
    for (const char* key : {"Coins", RemoveAdsManager::KeyRemoveAds, "tarrowin.skin.owned.13", CheatPanel::c_CheatPanelOpenedKey})
        EXPECT_FALSE(saved->HasKey(key)) << key;
}

// The common Chinese glyphs take long to bake: a start never bakes them, the window's opening does.
TEST_F(CheatPanelTest, TheWindowsChineseTextIsBakedOnlyWhenItOpens) {
    auto& gui = app->AddSystem<engine::GuiSystem>();
    CheatPanel& panel = Make();
    Frames(2);
    EXPECT_EQ(gui.DrawData(), nullptr) << "no GUI frame while the panel is hidden";
    EXPECT_FALSE(gui.HasGlyph(U'清'));
    panel.ShowPanel();
    Frames(1);
    EXPECT_TRUE(gui.HasGlyph(U'清'));
    ASSERT_NE(gui.DrawData(), nullptr);
    EXPECT_GT(gui.DrawData()->TotalVtxCount, 200);
    EXPECT_NE(gui.StyleFont(15.0f, true), nullptr) << "the title's bold 15";
    EXPECT_TRUE(gui.CoversPoint({200.0f, 1920.0f - 200.0f})) << "the window at (20, 20, 440, 440)";
    EXPECT_FALSE(gui.CoversPoint({600.0f, 1920.0f - 200.0f}));
}

class ShippedGameTest : public CheatPanelTest {
protected:
    ShippedGameTest() { developerTools = false; }
};

// The tools let a player farm rewards and wipe purchases: the shipped game has neither.
TEST_F(ShippedGameTest, OffersNoDebugPanelAndNoNextDayStep) {
    CheatPanel& panel = Make();
    EXPECT_FALSE(Find("CheatTrigger").ActiveSelf());
    panel.ShowPanel();
    EXPECT_FALSE(panel.IsPanelVisible());

    testsupport::BuildTree(scene(),
                           R"({ "name": "CheckInManager", "components": [{ "type": "Tarrowin::Managers::CheckInManager" }] })");
    Screen<Tarrowin::Panels::CheckInPanel>("templates/screens/CheckInPanel");
    Frames(2);
    EXPECT_FALSE(Find("DebugNextDayButton").ActiveSelf());
}
