/*
 * Runs the defeat and revive panels against a real GameStateManager, with adverts answered by hand
 * and time stepped by the fixture. The scene has no LevelManager, so going home and replaying end
 * in a logged complaint, which serves as proof that the call reached the state manager. The revive
 * tests build on the same fixture and start with the offer open and counting down; a test then
 * lets it run out, presses a button or answers the video, and checks the resulting state, records
 * and log.
 */
#include "flow/GameStateManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/DefeatPanel.h"
#include "screens/RevivePanel.h"

using namespace screenstest;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Panels::DefeatPanel;
using Tarrowin::Panels::RevivePanel;

namespace {

class EndPanelsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        state = &scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        Frames(1);
    }
    std::string Text(const std::string& name) { return Find(name).GetComponent<engine::Text>()->GetText(); }

    GameStateManager* state = nullptr;
};

TEST_F(EndPanelsTest, DefeatPanelGoesHomeOrReplaysWithoutAnAdvert) {
    auto& defeat = Screen<DefeatPanel>("templates/screens/DefeatPanel");
    Frames(1);
    auto* content = defeat.GetComponent<engine::CanvasGroup>();
    ASSERT_EQ(content->Alpha(), 0.0f) << "hidden when the scene starts";

    // Set before ShowPanel so that this showing uses it. The value is in milliseconds: 2000 gives
    // the 2.0 s wait measured below, to within one frame.
    Tarrowin::Managers::TrackPoint::firebaseData->inter_delay = 2000;
    defeat.ShowPanel();
    EXPECT_EQ(content->Alpha(), 1.0f);
    ASSERT_EQ(Str(Ads().Records("UI").back(), "scene"), "failPanel");
    EXPECT_FALSE(Press("HomeButton")) << "the home button fades in after 0.6 s";
    EXPECT_NEAR(SecondsUntil([&] { return Ads().Count("ShowInters endPanel_inter") > 0; }), 2.0, kFrame);

    // The wait for the advert took about 2 s, well past the 0.6 s fade, so the same button now
    // accepts the press.
    ASSERT_TRUE(Press("HomeButton"));
    EXPECT_EQ(content->Alpha(), 0.0f);
    EXPECT_TRUE(log.Has("[GameStateManager] LevelManager实例未找到，无法重置关卡！")) << "ReturnToHome ran";
    EXPECT_EQ(Str(Ads().Records("UI").back(), "ui_action"), "click_home");

    defeat.ShowPanel();
    // Both baselines are taken after the second ShowPanel, so that the comparisons further down
    // cover what the retry press adds and not what showing the panel adds.
    const auto calls = Ads().calls.size();
    const auto gameRecords = Ads().Records("Game").size();
    ASSERT_TRUE(Press("RetryButton"));
    EXPECT_EQ(content->Alpha(), 0.0f);
    EXPECT_TRUE(log.Has("[GameStateManager] LevelManager实例未找到！")) << "RestartGame ran";
    const auto game = Ads().Records("Game");
    ASSERT_EQ(game.size(), gameRecords + 2);
    EXPECT_EQ(Str(game[gameRecords], "game_action"), "replay");
    EXPECT_EQ(Ads().calls.size(), calls) << "no advert";
}

class RevivePanelTest : public EndPanelsTest {
protected:
    void SetUp() override {
        EndPanelsTest::SetUp();
        revive = &Screen<RevivePanel>("templates/screens/RevivePanel");
        Frames(1);
        // The settlement state comes before Open, so a test can tell a revive, which ends in
        // Playing, from a skip, which does not.
        state->SetGameState(GameStateManager::GameState::VerticalSettlement);
        revive->Open();
        SecondsUntil([&] { return revive->IsCountingDown(); });  // the fade in
    }
    int ReviveRecords() {
        int n = 0;
        // The comparison yields a bool, which adds 1 for a revive record and 0 for another.
        for (const auto& r : Ads().Records("Game")) n += Str(r, "game_action") == "revive";
        return n;
    }
    RevivePanel* revive = nullptr;
};

TEST_F(RevivePanelTest, CountsDownFromFiveOnUnscaledTimeAndSkipsAtZero) {
    engine::Time::SetTimeScale(0.2f);  // slow motion does not stretch the offer
    EXPECT_EQ(Text("CountdownText"), "5");
    const double toFour = SecondsUntil([&] { return Text("CountdownText") == "4"; });
    // If the countdown followed the 0.2 time scale, this first second would take 5 s. The next
    // measurement starts when "4" appears, so its 4 s and this 1 s make up the full five.
    EXPECT_NEAR(toFour, 1.0, kFrame);
    EXPECT_NEAR(SecondsUntil([&] { return !revive->IsCountingDown(); }), 4.0, kFrame);
    Seconds(0.5);
    EXPECT_TRUE(log.Has("[RevivePanel] 跳过复活"));
    EXPECT_TRUE(log.Has("[GameStateManager] 玩家放弃复活，显示最终结算面板"));
}

TEST_F(RevivePanelTest, AWatchedVideoRevivesAndAFailedOneLeavesTheOfferWithoutItsCountdown) {
    ASSERT_TRUE(Press("ReviveButton"));
    ASSERT_EQ(Ads().Count("ShowVideo game_revive"), 1);
    Ads().Answer(0, false);
    EXPECT_FALSE(revive->IsCountingDown());
    // Longer than the whole five-second offer, so a countdown that was still running would have
    // skipped and closed the panel by now.
    Seconds(6.0);
    EXPECT_TRUE(revive->IsOpen()) << "only skip or a new attempt ends it";

    ASSERT_TRUE(Press("ReviveButton"));
    Ads().Answer(1, true);
    // The record is there as soon as the video is answered, whereas the closed panel and the
    // Playing state are checked half a second later.
    EXPECT_EQ(ReviveRecords(), 1);
    Seconds(0.5);
    EXPECT_FALSE(revive->IsOpen());
    EXPECT_EQ(state->CurrentGameState(), GameStateManager::GameState::Playing);
    EXPECT_FALSE(log.Has("[RevivePanel] 跳过复活"));
}

TEST_F(RevivePanelTest, ATapWithNoVideoReadyLeavesTheOfferForANewAttempt) {
    Ads().videoReady = false;
    ASSERT_TRUE(Press("ReviveButton"));
    EXPECT_EQ(Ads().Count("ShowVideo game_revive"), 0);
    EXPECT_TRUE(log.Has("[RevivePanel] 广告播放失败"));
    EXPECT_TRUE(revive->IsOpen());

    Ads().videoReady = true;
    ASSERT_TRUE(Press("ReviveButton"));
    ASSERT_EQ(Ads().Count("ShowVideo game_revive"), 1);
    // The tap without a ready video made no request, so this one is the first and has index 0.
    Ads().Answer(0, true);
    EXPECT_EQ(ReviveRecords(), 1);
}

TEST_F(RevivePanelTest, ASkipWhileTheVideoPlaysIsTheOnlyOutcome) {
    Seconds(0.75);  // the skip button has faded in
    ASSERT_TRUE(Press("ReviveButton"));
    ASSERT_TRUE(Press("SkipButton"));
    // The late reward arrives for an offer already given up. It must add no revive record, must
    // not return the game to Playing, and must not make the state manager handle the skip a second
    // time.
    Ads().Answer(0, true);  // the video ends after the skip
    Seconds(0.5);
    EXPECT_EQ(ReviveRecords(), 0);
    EXPECT_NE(state->CurrentGameState(), GameStateManager::GameState::Playing);
    EXPECT_EQ(log.CountContaining("[GameStateManager] 玩家放弃复活"), 1);
}

}  // namespace
