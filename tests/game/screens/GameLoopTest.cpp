#include <algorithm>

#include "engine/storage/Prefs.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/CollectPanel.h"
#include "screens/HomePanel.h"
#include "screens/LoopSkinRewardPanel.h"
#include "screens/RevivePanel.h"
#include "screens/VictoryPanel.h"

using namespace screenstest;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::LevelManager;
using Tarrowin::Panels::HomePanel;
using Tarrowin::Panels::RevivePanel;
using Tarrowin::Panels::VictoryPanel;

namespace {

// The game scene as it ships: home, play, victory, and on to the next level.
class GameLoopTest : public ScreensSdkFixture {
protected:
    void SetUp() override {
        ScreensSdkFixture::SetUp();
        ASSERT_TRUE(engine::Resources::LoadScene(app->GetScene(), "scenes/Game"));
    }
    bool StepUntil(const std::function<bool()>& done, double limit = 10.0) {
        for (double t = 0.0; t < limit; t += kFrame) {
            if (done()) return true;
            app->Step(kFrame);
        }
        return done();
    }
    // The order of the UI and Game records, as "event action scene".
    std::vector<std::string> Records() const {
        std::vector<std::string> out;
        for (const auto& [event, items] : VideoAdapter::current->tracked) {
            if (event == "UI") out.push_back("UI " + Str(items, "ui_action") + " " + Str(items, "scene"));
            if (event == "Game") out.push_back("Game " + Str(items, "game_action"));
        }
        return out;
    }
};

TEST_F(GameLoopTest, AWonFirstLevelPaysFiftyAndLoadsTheSecondBehindTheHomeScreen) {
    ASSERT_TRUE(StepUntil([] {
        auto* home = HomePanel::TryGet();
        return home && home->CanControlPlayer();
    })) << "the first level starts by itself";
    auto* levels = LevelManager::TryGet();
    ASSERT_EQ(levels->CurrentLevelIndex(), 0);

    GameStateManager::TryGet()->TriggerVictory();  // as the level's last enemy falls
    auto* victory = app->GetScene().FindObjectOfType<VictoryPanel>(true);
    ASSERT_NE(victory, nullptr);
    ASSERT_TRUE(StepUntil([&] { return victory->IsOpen(); }));
    ASSERT_TRUE(StepUntil([] { return engine::PressButton("ConfirmButton"); }));
    // The first level's skin reward waits for the player; closing it goes on.
    ASSERT_TRUE(StepUntil([] { return engine::PressButton("CloseButton"); }));
    ASSERT_TRUE(StepUntil([&] { return levels->CurrentLevel() && levels->CurrentLevelIndex() == 1 && !victory->IsOpen(); }));
    app->StepSeconds(1.0, kFrame);

    EXPECT_EQ(engine::Prefs().GetInt("PlayerCoins", 0), 50);
    EXPECT_EQ(engine::Prefs().GetInt("CurrentLevel", 0), 1);
    EXPECT_FALSE(HomePanel::TryGet()->CanControlPlayer()) << "the next level waits behind the home screen";
    EXPECT_TRUE(engine::PressButton("StartGameButton"));

    const std::vector<std::string> expected = {"UI show mainPanel", "UI play_game mainPanel", "Game start", "Game win",
                                               "UI show winPanel",  "UI show mainPanel",      "UI play_game mainPanel"};
    const auto records = Records();
    auto at = records.begin();
    for (const auto& record : expected) {
        at = std::find(at, records.end(), record);
        ASSERT_NE(at, records.end()) << record << " missing or out of order";
        ++at;
    }
}

TEST_F(GameLoopTest, AnEndedClimbingRunOpensTheRevivePanelFromItsTemplate) {
    app->StepSeconds(0.1, kFrame);  // the scene has started
    GameStateManager::TryGet()->SetGameState(GameStateManager::GameState::VerticalSettlement);
    app->StepSeconds(1.5, kFrame);
    auto* revive = app->GetScene().FindObjectOfType<RevivePanel>();
    ASSERT_NE(revive, nullptr);
    EXPECT_TRUE(revive->IsOpen());
    EXPECT_TRUE(revive->IsCountingDown());
}

}  // namespace

// The victory panel carries the bar towards the next skins while it shows; tapping a reached
// stage goes on to that skin's reward without the victory's coins.
TEST_F(GameLoopTest, TheLoopRewardBarShowsWithTheVictoryAndAReachedStageTapGoesOnWithoutCoins) {
    ASSERT_TRUE(StepUntil([] {
        auto* home = HomePanel::TryGet();
        return home && home->CanControlPlayer();
    }));
    auto* bar = app->GetScene().FindObjectOfType<Tarrowin::Panels::LoopSkinRewardPanel>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->GetGameObject().ActiveInHierarchy());
    const int coins = CoinManager::Instance()->CurrentCoins();

    GameStateManager::TryGet()->TriggerVictory();
    auto* victory = app->GetScene().FindObjectOfType<VictoryPanel>(true);
    ASSERT_TRUE(StepUntil([&] { return victory->IsOpen(); }));
    EXPECT_TRUE(bar->GetGameObject().ActiveInHierarchy());
    // Level 1 won: its skin is the first stage, reached as the bar ends and only then tappable.
    ASSERT_TRUE(StepUntil([&] {
        engine::PressButton("Stage1Background");
        return !victory->IsOpen();
    }));
    EXPECT_TRUE(StepUntil([&] { return !bar->GetGameObject().ActiveInHierarchy(); }, 1.0)) << "gone with the panel";
    auto* collect = app->GetScene().FindObjectOfType<Tarrowin::Panels::CollectPanel>(true);
    ASSERT_NE(collect, nullptr);
    EXPECT_TRUE(StepUntil([&] { return collect->CurrentRewardSkinIndex() == 1; }));
    EXPECT_EQ(CoinManager::Instance()->CurrentCoins(), coins) << "no victory coins on this path";
}
