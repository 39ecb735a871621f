/*
 * Tests the home screen's handover to play and the in-game display of countdown, warning glow and
 * enemy icons. Both panels live in one scene with a GameStateManager and a
 * PlayerControlAggregator, so a press on start can be followed through the advert records, the
 * stored play count, the fade and the control announcement up to the aggregator. The display tests
 * call the in-game panel directly and step time to look at chosen moments of a glow pulse.
 */
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "flow/GameStateManager.h"
#include "flow/PlayerControlAggregator.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/HomePanel.h"
#include "screens/InGamePanel.h"

using namespace screenstest;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::PlayerControlAggregator;
using Tarrowin::Panels::HomePanel;
using Tarrowin::Panels::InGamePanel;

namespace {

class HomeAndHudTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        state = &scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        gate = &scene().CreateGameObject("PlayerControlAggregator").AddComponent<PlayerControlAggregator>();
        home = &Screen<HomePanel>("templates/screens/HomePanel");
        hud = &Screen<InGamePanel>("templates/screens/InGamePanel");
        // Subscribed before the first frame and emptied after it, so that an announcement made
        // while the panels start up does not count as one caused by a test.
        announced = HomePanel::OnPlayerControlStateChanged.SubscribeScoped([this](bool can) { control.push_back(can); });
        Frames(1);
        control.clear();
    }
    engine::Text& Countdown() { return *Find("CountdownText").GetComponent<engine::Text>(); }
    engine::CanvasGroup& Glow() { return *Find("RedGlowOverlay").GetComponent<engine::CanvasGroup>(); }

    GameStateManager* state = nullptr;
    PlayerControlAggregator* gate = nullptr;
    HomePanel* home = nullptr;
    InGamePanel* hud = nullptr;
    // Declared before the subscription, because members are destroyed in reverse order and the
    // handler writes into this list.
    std::vector<bool> control;
    engine::Subscription announced;
};

TEST_F(HomeAndHudTest, StartFadesTheHomeScreenOutThenHandsOverControlOnce) {
    ASSERT_EQ(home->UiElementsToHide().size(), 7u);
    // Stops the test at an empty entry, since the alpha loop after the fade dereferences every
    // element.
    for (const auto& element : home->UiElementsToHide()) ASSERT_TRUE(element) << "every entry is set in the template";
    const auto uiBefore = Ads().Records("UI").size();

    ASSERT_TRUE(Press("StartGameButton"));
    const auto ui = Ads().Records("UI");
    ASSERT_EQ(ui.size(), uiBefore + 1);
    EXPECT_EQ(ui.back(), (Korvo::KVItems{{"ui_action", std::string("play_game")}, {"scene", std::string("mainPanel")}}));
    EXPECT_EQ(engine::Prefs().GetInt(GameStateManager::TOTAL_PLAY_COUNT_KEY, 0), 1);
    EXPECT_EQ(Ads().Records("Game").back(), (Korvo::KVItems{{"game_action", std::string("start")},
                                                             {"game_number", 1},
                                                             {"game_mode", std::string("normal")}}));
    // The press has already written its records and raised the play count, yet control must not
    // pass until the fade is over; the list gets its single true after the 0.75 s below.
    EXPECT_TRUE(control.empty()) << "control waits for the fade";

    // The first level's automatic start can land while a tap's fade is still running.
    const auto duringFade = Ads().tracked.size();
    home->TriggerStartGame();
    EXPECT_EQ(Ads().tracked.size(), duringFade) << "a start during the fade does nothing";
    EXPECT_EQ(engine::Prefs().GetInt(GameStateManager::TOTAL_PLAY_COUNT_KEY, 0), 1);

    Seconds(0.75);
    for (const auto& element : home->UiElementsToHide())
        EXPECT_EQ(element->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f) << element->Name();
    EXPECT_EQ(control, std::vector<bool>{true});
    EXPECT_TRUE(home->CanControlPlayer());
    EXPECT_TRUE(gate->IsAllowedFromUI());

    const auto records = Ads().tracked.size();
    EXPECT_FALSE(Press("StartGameButton"));
    home->TriggerStartGame();
    EXPECT_EQ(Ads().tracked.size(), records) << "a second start does nothing";
    EXPECT_EQ(engine::Prefs().GetInt(GameStateManager::TOTAL_PLAY_COUNT_KEY, 0), 1);

    home->ResetHomePanel();
    // The list still holds the true from the first start, so the reset has added exactly one
    // false.
    EXPECT_EQ(control, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Press("StartGameButton")) << "the reset home screen starts again";
}

TEST_F(HomeAndHudTest, CountdownTextTurnsRedAtTheThresholdAndPulsesTheGlowOncePerNumber) {
    const glm::vec4 white = Countdown().Color();
    // Seconds are rounded up, so 9.2 reads 10 and 59.01 reads 60, while a time below zero reads 0.
    // The order matters: 9.2 is under the red threshold and 59.01 is far above it, so the checks
    // after the loop also show that the text turns back to white.
    const std::pair<float, const char*> shown[] = {{9.2f, "10s"}, {-0.5f, "0s"}, {59.01f, "60s"}};
    for (auto [seconds, text] : shown) {
        hud->UpdateCountdownDisplay(seconds);
        EXPECT_EQ(Countdown().GetText(), text) << seconds;
    }
    EXPECT_FALSE(hud->IsCountdownInCritical());
    EXPECT_EQ(Countdown().Color(), white);

    // Goes from above the threshold down onto it: 10.0 itself already counts as critical, 11.0
    // does not.
    hud->UpdateCountdownDisplay(11.0f);
    hud->UpdateCountdownDisplay(10.0f);
    EXPECT_TRUE(hud->IsCountdownInCritical());
    EXPECT_EQ(Countdown().Color(), glm::vec4(1, 0, 0, 1));
    Seconds(0.4);  // the top of the 0.8 s pulse
    EXPECT_NEAR(Glow().Alpha(), 0.35f, 0.02f);
    // With the 0.4 s before, this makes 0.85 s, just past the end of the 0.8 s pulse.
    Seconds(0.45);
    EXPECT_EQ(Glow().Alpha(), 0.0f);
    hud->UpdateCountdownDisplay(9.5f);  // still 10: no new pulse
    // A pulse started by 9.5 would be at its peak now, so an alpha of zero shows that none began.
    // The 9.0 that follows changes the number shown to 9 and does start one.
    Seconds(0.4);
    EXPECT_EQ(Glow().Alpha(), 0.0f);
    hud->UpdateCountdownDisplay(9.0f);
    Seconds(0.4);
    EXPECT_NEAR(Glow().Alpha(), 0.35f, 0.02f);

    hud->SetProximityDangerWarning(true, 1.0f);
    EXPECT_FALSE(hud->IsProximityDangerActive()) << "the critical countdown keeps the glow";
    // Leaving the critical range must undo all of it: the flag, the red text and the glow object,
    // which is switched off and not just faded.
    hud->UpdateCountdownDisplay(11.0f);
    EXPECT_FALSE(hud->IsCountdownInCritical());
    EXPECT_EQ(Countdown().Color(), white);
    EXPECT_FALSE(Glow().GetGameObject().ActiveSelf());
}

TEST_F(HomeAndHudTest, EnemyIconsGreyFromTheFirstWhicheverEnemyFell) {
    hud->CreateEnemyIcons(3);
    ASSERT_EQ(hud->GetEnemyIcons().size(), 3u);
    const glm::vec4 grey(60.0f / 255.0f, 60.0f / 255.0f, 60.0f / 255.0f, 1.0f);
    const auto colour = [&](int i) { return hud->GetEnemyIcons()[i]->GetComponent<engine::Image>()->Color(); };
    // One kill more than there are icons. After the second, icons 0 and 1 are grey, icon 2 is
    // white and one enemy remains; the fourth must leave all three grey and the count at 0, not
    // -1.
    for (int kill = 1; kill <= 4; ++kill) {
        // The call names no enemy, so the panel can go by the number of kills alone and greys the
        // icons from the left of the list.
        InGamePanel::OnEnemyDefeated();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(colour(i), i < kill ? grey : glm::vec4(1.0f)) << "kill " << kill << " icon " << i;
        EXPECT_EQ(hud->GetRemainingEnemyCount(), std::max(0, 3 - kill));
    }
    EXPECT_TRUE(hud->AreAllEnemiesDefeated());
}

}  // namespace
