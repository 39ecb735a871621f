/*
 * Runs the climbing mode with its managers, panels and home screen, and checks what happens around
 * a run: settlement, death, replay, unlocking and height rewards. RunTo starts a run and lifts the
 * hero to a height, Settle opens the settlement panel, and the tests then read texts, preferences,
 * game state and the ad service's records. Values that must survive a restart are also read from
 * the saved file, not just from memory. The panels are built by the panel manager from the
 * templates listed in SetUp.
 */
#include <memory>

#include "characters/Hero.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalModeController.h"
#include "flow/VerticalRewardConfig.h"
#include "foundation/CoinManager.h"
#include "foundation/UIPanelManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/HomePanel.h"
#include "screens/LoopSkinRewardPanel.h"
#include "screens/VerticalSettlementPanel.h"
#include "screens/VerticalUnlockPanel.h"
#include "support/SavedPrefs.h"
#include "support/TemplateTree.h"

using namespace screenstest;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::LevelManager;
using Tarrowin::Managers::VerticalLevelManager;
using Tarrowin::Managers::VerticalModeController;
using Tarrowin::Panels::LoopSkinRewardPanel;
using Tarrowin::Panels::VerticalSettlementPanel;
using Tarrowin::Panels::VerticalUnlockPanel;

namespace {

// The climbing mode's managers and screens in a running game, with the game's own content.
class ClimbScreensTest : public ScreensFixture {
protected:
    // The managers come first and the home screen last, and two frames then pass before a test
    // begins. All four panel templates are built through the one panel manager, which is given a
    // Popup container and no default.
    void SetUp() override {
        ScreensFixture::SetUp();
        coins = &scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
        testsupport::BuildTree(scene(),
                               R"({ "name": "LevelManager", "components": [{ "type": "Tarrowin::Managers::LevelManager" }] })");
        testsupport::BuildTree(scene(), R"({ "name": "UIPanelManager", "children": [{ "name": "Popup" }],
            "components": [{ "type": "Framework::UIPanelManager", "m_PopupCanvas": "Popup",
                             "m_PanelPrefabs": ["templates/screens/VerticalSettlementPanel", "templates/screens/VerticalUnlockPanel",
                                                "templates/screens/ReviewPanel", "templates/screens/RevivePanel"] }] })");
        // The intro sequence is switched off, so that RunTo finds a hero after two frames.
        testsupport::BuildTree(scene(), R"({ "name": "Climb", "components": [
            { "type": "Tarrowin::Managers::VerticalLevelManager", "m_LevelConfig": "configs/VerticalLevelConfig",
              "m_InitialSegmentPrefab": "templates/climb/InitialSegment", "m_EnableIntroSequence": false },
            { "type": "Tarrowin::Managers::VerticalModeController" }] })");
        state = &scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        home = &Screen<Tarrowin::Panels::HomePanel>("templates/screens/HomePanel");
        Frames(2);
    }
    VerticalLevelManager& climb() { return *VerticalLevelManager::TryGet(); }
    ::Framework::UIPanelManager& panels() { return *::Framework::UIPanelManager::TryGet(); }
    // A run that reached `height` m.
    void RunTo(float height) {
        VerticalModeController::TryGet()->EnterVerticalMode();
        Frames(2);
        // A failed assertion leaves this helper but not the test that called it, so the test would
        // go on without a hero in place.
        ASSERT_TRUE(climb().ActiveHero());
        // The hero is put at the height directly instead of climbing there; the frame that follows
        // lets the managers take notice of it.
        climb().ActiveHero()->GetTransform().SetPosition({0.0f, height, 0.0f});
        Frames(1);
    }
    // Opens the panel without a stack entry and gives it half a second. The search result is
    // dereferenced unchecked, so the opening must have succeeded.
    VerticalSettlementPanel& Settle() {
        panels().OpenPanel("VerticalSettlementPanel", true, false);
        Seconds(0.5);
        return *scene().FindObjectOfType<VerticalSettlementPanel>(true);
    }
    std::string Shown(const std::string& name) { return Find(name).GetComponent<engine::Text>()->GetText(); }

    CoinManager* coins = nullptr;
    GameStateManager* state = nullptr;
    Tarrowin::Panels::HomePanel* home = nullptr;
};

TEST_F(ClimbScreensTest, TheSettlementShowsTheRunAndCommitsItOncePerRun) {
    // An older record of 100 lets the run's 120 count as a new one.
    engine::Prefs().SetInt(VerticalLevelManager::c_BestHeightPrefKey, 100);
    // Heights are cut to whole metres, not rounded: 120.6 is shown and stored as 120.
    RunTo(120.6f);
    EXPECT_EQ(Find("LevelNameText").GetComponent<engine::Text>()->GetText(), "120 m") << "the climbing height, with a blank";
    Settle();
    EXPECT_EQ(Shown("HeightText"), "New Record: 120m");
    EXPECT_EQ(Shown("TotalHeightText"), "Total Height: 120m");
    EXPECT_EQ(Find("BestHeightText").GetComponent<engine::Text>()->GetText(), "120m") << "the home screen heard the record";
    EXPECT_EQ(Str(Ads().Records("UI").back(), "scene"), "endPanel");
    // Opened again for the same run: the same record, not added twice.
    panels().ClosePanel("VerticalSettlementPanel");
    Seconds(0.5);
    // By now the stored best is already 120, so comparing the run with it again would no longer
    // give a new record; the panel has to remember the result of this run.
    Settle();
    EXPECT_EQ(Shown("HeightText"), "New Record: 120m");
    EXPECT_EQ(Shown("TotalHeightText"), "Total Height: 120m");
    // A value of 240 would mean that the second opening had added the run again.
    EXPECT_EQ(engine::Prefs().GetInt(VerticalLevelManager::c_TotalHeightPrefKey), 120);
    EXPECT_EQ(testsupport::OpenSaved(dataDir)->GetInt(VerticalLevelManager::c_BestHeightPrefKey), 120) << "saved at once";
    EXPECT_EQ(engine::Prefs().GetInt(LevelManager::VERTICAL_FIRST_COMPLETED_KEY), 1);

    // The home button fades in, then the interstitial follows 0.5 s later.
    EXPECT_FALSE(Press("ReturnHomeButton")) << "not yet faded in";
    // The count is 2 because it covers both openings of the panel. The time is measured from here,
    // after the half second already spent in Settle.
    EXPECT_GT(SecondsUntil([&] { return Ads().Count("ShowInters specialPanel_inter") == 2; }), 0.5);
    ASSERT_TRUE(Press("ReturnHomeButton"));
    Seconds(0.5);
    int clickHome = 0;
    // Counted over all the records instead of reading the last one, since other reports may follow
    // the press; exactly one is wanted.
    for (const auto& record : Ads().Records("UI"))
        clickHome += Str(record, "ui_action") == "click_home" && Str(record, "scene") == "endPanel";
    EXPECT_EQ(clickHome, 1);
    EXPECT_FALSE(VerticalModeController::TryGet()->IsInVerticalMode());
    EXPECT_FALSE(climb().IsVerticalModeActive());
    EXPECT_EQ(state->CurrentGameState(), GameStateManager::GameState::Playing);

    // 80 is below the best of 120, so the plain height text appears, while the total still grows:
    // 120 + 80 = 200.
    RunTo(80.2f);
    Settle();
    EXPECT_EQ(Shown("HeightText"), "Height: 80m");
    EXPECT_EQ(Shown("TotalHeightText"), "Total Height: 200m");

    // Replay: usable at once, a new run of the mode after one frame.
    const int run = climb().RunSerial();
    ASSERT_TRUE(Press("ReplayButton"));
    Seconds(0.5);
    EXPECT_TRUE(climb().IsVerticalModeActive());
    // The serial tells one run from the next, so replaying must raise it by exactly one.
    EXPECT_EQ(climb().RunSerial(), run + 1);
    EXPECT_EQ(state->CurrentGameState(), GameStateManager::GameState::Playing);
    const auto game = Ads().Records("Game");
    // Guards the index below: the size is unsigned, and taking 2 from a smaller size would wrap
    // round.
    ASSERT_GE(game.size(), 2u);
    EXPECT_EQ(Str(game[game.size() - 2], "game_action"), "replay");
    EXPECT_EQ(Str(game.back(), "game_action"), "start");
    EXPECT_EQ(Str(game.back(), "game_mode"), "special");
}

TEST_F(ClimbScreensTest, AClimbingDeathIsSettledAndReportedWithItsHeight) {
    RunTo(42.3f);
    Tarrowin::Characters::Hero::Instance()->OnAttackedByEnemy();
    // The state changes at the moment of death, although the revive offer still comes before the
    // settlement.
    EXPECT_EQ(state->CurrentGameState(), GameStateManager::GameState::VerticalSettlement);
    Seconds(1.2);
    ASSERT_TRUE(panels().CurrentPanel());
    EXPECT_EQ(panels().CurrentPanel()->PanelId(), "RevivePanel") << "the revive offer first";
    bool failSent = false;
    for (const auto& record : Ads().Records("Game")) failSent |= Str(record, "game_action") == "fail";
    EXPECT_FALSE(failSent) << "a climbing death is no level failure";
    // Turning the revive down ends the run, and the report is there without another frame. It is
    // sent as a win of the special mode.
    state->OnVerticalModeReviveSkipped();
    const auto game = Ads().Records("Game");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Str(game.back(), "game_action"), "win");
    EXPECT_EQ(Str(game.back(), "game_mode"), "special");
    // The pointer leads into the local copy of the records, so that copy must outlive its use
    // here.
    const Korvo::KVValue* high = game.back().Find("game_high");
    ASSERT_TRUE(high);
    // 42.3 is cut to 42. The value must be held as an int, as std::get throws for another type.
    EXPECT_EQ(std::get<int>(*high), 42);
}

// The notice opens once; the rating prompt due at the same return home does not close it.
TEST_F(ClimbScreensTest, TheUnlockNoticeIsSeenOnceEvenAcrossRestarts) {
    LevelManager::TryGet()->SetReviewPanelConfig("1");
    // Resetting the home screen plays the part of a return home, the moment at which the notice
    // may open.
    home->ResetHomePanel();
    Seconds(0.5);
    EXPECT_FALSE(scene().FindObjectOfType<VerticalUnlockPanel>(true)) << "locked: no notice";
    LevelManager::TryGet()->UnlockVerticalMode();
    EXPECT_TRUE(VerticalUnlockPanel::ShouldShowUnlockPanel());
    home->ResetHomePanel();
    Seconds(0.5);
    auto* notice = scene().FindObjectOfType<VerticalUnlockPanel>(true);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->IsOpen()) << "still up after the prompt's turn";
    // The flag is on disk while the notice is still open, so quitting now would not bring it back
    // at the next start.
    EXPECT_EQ(testsupport::OpenSaved(dataDir)->GetInt(VerticalUnlockPanel::VERTICAL_UNLOCK_PANEL_SHOWN_KEY), 1);
    // The path from the panel down picks this notice's own button, not another object of the same
    // name.
    ASSERT_TRUE(engine::PressButton("VerticalUnlockPanel/Card/CloseButton"));
    Seconds(0.5);
    EXPECT_FALSE(notice->IsOpen());
    // Another return home with the mode still unlocked: the stored flag is what keeps the notice
    // closed.
    home->ResetHomePanel();
    Seconds(0.5);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_FALSE(VerticalUnlockPanel::ShouldShowUnlockPanel());
}

TEST_F(ClimbScreensTest, UnlockingByAdvertOpensTheNoticeAtOnce) {
    ASSERT_TRUE(Press("VerticalModeUnlockButton"));
    // The newest pending request is the one that the button has just made. Answering it with true
    // grants the unlock, and no return home is needed for the notice to open.
    Ads().Answer(Ads().pending.size() - 1, true);
    Seconds(0.5);
    auto* notice = scene().FindObjectOfType<VerticalUnlockPanel>(true);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->IsOpen());
}

TEST_F(ClimbScreensTest, TheNoticesPlayButtonStartsTheClimb) {
    LevelManager::TryGet()->UnlockVerticalMode();
    VerticalUnlockPanel::TryShowUnlockPanel();
    Seconds(0.5);
    ASSERT_TRUE(engine::PressButton("VerticalUnlockPanel/Card/PlayButton"));
    Seconds(1.0);
    EXPECT_TRUE(VerticalModeController::TryGet()->IsInVerticalMode());
    EXPECT_TRUE(climb().IsVerticalModeActive());
}

// Height rewards: the configured milestones, then every 500 m beyond the last one, each paid once.
// Its paid flag reaches the disk with its coins, never after them.
TEST_F(ClimbScreensTest, TheHeightBarPaysEachMilestoneOnceWithItsFlagInTheSameSave) {
    auto rewards = std::make_shared<Tarrowin::Managers::VerticalRewardConfig>();
    // 500 is listed twice with different coins. The first entry counts: 100 is paid and 999 is
    // ignored.
    rewards->rewards = {{500, 100}, {1000, 200}, {500, 999}};
    auto& settlement = Settle();
    auto* bar = settlement.GetGameObject().GetComponentInChildren<LoopSkinRewardPanel>(true);
    ASSERT_TRUE(bar);
    bar->SetVerticalRewardConfig(engine::AssetRef<Tarrowin::Managers::VerticalRewardConfig>("test rewards", rewards));
    std::vector<std::pair<int, int>> paidWithFlags;  // coins, flags on disk when the coins were saved
    // The handler runs inside the payment and reads the saved file, so it sees what a restart at
    // that moment would find. It captures locals by reference; the subscription is declared after
    // paidWithFlags and therefore ends before it.
    auto listen = CoinManager::OnCoinsChanged.SubscribeScoped([&](int balance) {
        auto saved = testsupport::OpenSaved(dataDir);
        int flags = 0;
        for (int m : {500, 1000, 1500, 2000}) flags += saved->GetInt(LoopSkinRewardPanel::VerticalRewardGivenKey(m), 0);
        EXPECT_EQ(saved->GetInt(CoinManager::COIN_SAVE_KEY), balance) << "the coins are on disk";
        paidWithFlags.push_back({balance, flags});
    });
    const int before = coins->CurrentCoins();
    bar->RefreshDisplayForVerticalTotalHeight(400, 2300);
    // A total of 2300 passes 500, 1000, 1500 and 2000 but not 2500. The two steps beyond the list
    // pay 400 and 600, which makes 1300 in all.
    EXPECT_EQ(coins->CurrentCoins() - before, 100 + 200 + 400 + 600);
    ASSERT_EQ(paidWithFlags.size(), 4u);
    for (std::size_t i = 0; i < paidWithFlags.size(); ++i)
        EXPECT_EQ(paidWithFlags[i].second, static_cast<int>(i) + 1) << "payment " << i;
    bar->RefreshDisplayForVerticalTotalHeight(400, 2300);
    EXPECT_EQ(coins->CurrentCoins() - before, 1300) << "repeats pay nothing";
    EXPECT_EQ(Shown("Stage1Text"), "Total 500m") << "a milestone listed twice shows once";
    EXPECT_EQ(Shown("Stage2Text"), "Total 1000m");
    // Two distinct milestones are left once the repeated 500 is dropped, so the third stage has
    // nothing to show.
    EXPECT_FALSE(Find("Stage3Text").ActiveSelf());
}

}  // namespace
