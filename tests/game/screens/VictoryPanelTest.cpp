/*
 * Exercises the victory screen from opening to closing: the sliding multiplier bar, the two ways
 * to collect coins, the interstitial and the rating counter. The fixture puts a coin counter and
 * the panel into a scene, then tests press buttons by name, let time pass and answer recorded ad
 * requests by hand. The confirm button pays the base 50 and a watched slider video pays a
 * multiplied amount; the first to finish closes the panel and settles the payout. Waiting is part
 * of the sequence, because the confirm button refuses presses until it has faded in.
 */
#include <algorithm>

#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/RewardSliderSystem.h"
#include "screens/VictoryPanel.h"

using namespace screenstest;
using Tarrowin::Panels::RewardSliderSystem;
using Tarrowin::Panels::VictoryPanel;

namespace {

class VictoryPanelTest : public ScreensFixture {
protected:
    // The base SetUp comes first because it provides the scene the coin counter is added to. One
    // frame runs at the end, so the tests start on a panel that has already lived through a frame.
    void SetUp() override {
        ScreensFixture::SetUp();
        coins = &scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
        panel = &Screen<VictoryPanel>("templates/screens/VictoryPanel");
        slider = panel->GetComponent<RewardSliderSystem>();
        Frames(1);
    }
    void OpenPanel() {
        panel->ShowPanel();
        Seconds(0.5);  // the fade in
    }
    int Coins() const { return coins->CurrentCoins(); }

    CoinManager* coins = nullptr;
    VictoryPanel* panel = nullptr;
    RewardSliderSystem* slider = nullptr;
};

TEST_F(VictoryPanelTest, MultiplierZonesAndRoundingFollowTheBar) {
    // The pairs sit on both sides of each threshold: an upper bound belongs to the lower zone, so
    // 0.4 still pays 1 and 0.41 pays 2.
    const std::pair<float, float> zones[] = {{0.0f, 1}, {0.4f, 1}, {0.41f, 2}, {0.7f, 2}, {0.71f, 3},
                                             {0.9f, 3}, {0.91f, 5}, {1.0f, 5}};
    for (auto [t, multiplier] : zones) EXPECT_EQ(slider->MultiplierAt(t), multiplier) << t;
    // 2.5 x 5 is 12.5, which becomes 12; rounding halves up would give 13.
    EXPECT_EQ(RewardSliderSystem::RoundReward(2.5f, 5), 12) << "halves go to the even neighbour";
    EXPECT_EQ(RewardSliderSystem::RoundReward(5.0f, 50), 250);
}

// The bar's artwork is where the player aims: every point of a drawn zone the marker can stop
// on pays that zone.
TEST_F(VictoryPanelTest, EachDrawnZonePaysItsOwnMultiplierWhereverTheMarkerStopsOnIt) {
    const std::pair<const char*, float> zones[] = {{"Zonex1", 1}, {"Zonex2", 2}, {"Zonex3", 3}, {"Zonex5", 5}};
    const float barWidth = Find("RewardBar").GetComponent<engine::RectTransform>()->SizeDelta().x;
    const float markerWidth = Find("Marker").GetComponent<engine::RectTransform>()->SizeDelta().x;
    // The marker's centre stops half a marker width inside each end of the bar. With a bar of 400
    // and a marker of 20, it would travel from -190 to 190.
    const float minX = markerWidth / 2.0f - barWidth / 2.0f, maxX = -minX;
    for (auto [name, multiplier] : zones) {
        const auto* zone = Find(name).GetComponent<engine::RectTransform>();
        const float left = zone->AnchoredPosition().x - zone->SizeDelta().x / 2.0f;
        const float right = zone->AnchoredPosition().x + zone->SizeDelta().x / 2.0f;
        // Samples stay half a unit inside the zone, so a shared border isn't tested for either
        // neighbour.
        for (float x : {left + 0.5f, (left + right) / 2.0f, right - 0.5f}) {
            // The outer zones can reach beyond the marker's travel, so their samples are pulled
            // back to a place where it can really stop.
            const float stop = std::clamp(x, minX, maxX);
            const float t = (stop - minX) / (maxX - minX);
            EXPECT_EQ(slider->MultiplierAt(t), multiplier) << name << " at x " << stop;
        }
    }
}

TEST_F(VictoryPanelTest, TheConfirmButtonGivesFiftyOnceAndALateSliderVideoNeitherPaysNorGoesOnAgain) {
    OpenPanel();
    ASSERT_FALSE(Press("ConfirmButton")) << "the confirm button fades in late";
    ASSERT_TRUE(Press("SliderConfirmButton"));
    ASSERT_EQ(Ads().Count("ShowVideo double_coins"), 1);
    // With the half second in OpenPanel this makes one second since showing, enough for the
    // confirm button to accept a press.
    Seconds(0.5);
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(Coins(), 50);
    Ads().Answer(0, true);  // the video ends after the panel was closed
    Seconds(0.5);
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(panel->IsOpen());
    // With no GameStateManager to be found, each attempt to go on leaves this log line, so
    // counting it counts the attempts.
    EXPECT_EQ(log.CountContaining("[VictoryPanel] GameStateManager实例未找到！"), 1) << "the panel went on once";
}

TEST_F(VictoryPanelTest, ASliderVideoGivesTheMultipliedRewardInsteadOfTheBase) {
    OpenPanel();
    ASSERT_TRUE(slider->IsSliding());
    Press("SliderConfirmButton");
    Seconds(3.0);  // the marker keeps running while the video plays
    // Read right before the answer with no frame between, so the marker can't move to another zone
    // before the reward is worked out.
    const float multiplier = slider->CurrentMultiplier();
    Ads().Answer(0, true);
    EXPECT_EQ(Coins(), RewardSliderSystem::RoundReward(multiplier, 50));
    EXPECT_FALSE(slider->IsSliding());
    EXPECT_EQ(Find("AwardCoinText").GetComponent<engine::Text>()->GetText(), std::to_string(Coins()));
    Seconds(0.5);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(Press("SliderConfirmButton"));
}

TEST_F(VictoryPanelTest, AFailedVideoLeavesTheMarkerRunningAndTheBaseRewardAvailable) {
    OpenPanel();
    Press("SliderConfirmButton");
    Ads().Answer(0, false);
    EXPECT_TRUE(slider->IsSliding());
    Seconds(0.5);
    Press("ConfirmButton");
    EXPECT_EQ(Coins(), 50);
}

TEST_F(VictoryPanelTest, TheMarkerMovesOnUnscaledTimeSlowAtTheEdgesAndFastInTheMiddle) {
    OpenPanel();
    // Scaled time stands still from here, so any movement measured below must come from unscaled
    // time.
    engine::Time::SetTimeScale(0.0f);
    auto& marker = *dynamic_cast<engine::RectTransform*>(&Find("Marker").GetTransform());
    slider->StartRewardGame(50);
    const float start = marker.AnchoredPosition().x;
    ASSERT_EQ(start, slider->MinX());
    Frames(1);  // one frame at the edge: 0.4 x 160 units a second
    EXPECT_NEAR(marker.AnchoredPosition().x - start, 0.4f * 160.0f * kFrame, 0.05f);
    // Near the middle the speed factor is close to 1.6.
    marker.SetAnchoredPosition({(slider->MinX() + slider->MaxX()) / 2.0f, 0.0f});
    const float middle = marker.AnchoredPosition().x;
    Frames(1);
    EXPECT_NEAR(marker.AnchoredPosition().x - middle, 1.6f * 160.0f * kFrame, 0.05f);
}

TEST_F(VictoryPanelTest, TheInterstitialFollowsTheFadedInConfirmButtonAfterTheRemoteDelay) {
    // The order matters: the second case sends 0 and expects the 1.5 seconds set by the first.
    const std::pair<int, double> cases[] = {{1500, 1.5}, {0, 1.5}};  // 0 keeps the last value
    auto* confirmGroup = Find("ConfirmButton").GetComponent<engine::CanvasGroup>();
    for (auto [remote, delay] : cases) {
        Tarrowin::Managers::TrackPoint::firebaseData->inter_delay = remote;
        // The ad log carries over between rounds, so each round compares with its own starting
        // count.
        const int before = Ads().Count("ShowInters endPanel_inter");
        panel->ShowPanel();
        // This wait ends at full opacity, which makes that moment the zero point for the delay
        // measured below.
        ASSERT_GT(SecondsUntil([&] { return confirmGroup->Alpha() == 1.0f; }), 0.5) << remote;
        EXPECT_EQ(Ads().Count("ShowInters endPanel_inter"), before);
        EXPECT_NEAR(SecondsUntil([&] { return Ads().Count("ShowInters endPanel_inter") > before; }), delay, kFrame) << remote;
        panel->HidePanel();
    }
}

}  // namespace

// Each closed victory counts towards the repeat of an unanswered rating prompt.
TEST_F(VictoryPanelTest, ClosingCountsASettlementForTheRatingPrompt) {
    auto& levels = scene().CreateGameObject("LevelManager").AddComponent<Tarrowin::Managers::LevelManager>();
    levels.MarkReviewFirstShown();
    for (int showing = 1; showing <= 2; ++showing) {
        OpenPanel();
        // Gives the confirm button time to finish its fade on top of OpenPanel's wait.
        Seconds(0.5);
        ASSERT_TRUE(Press("ConfirmButton"));
        Seconds(0.5);
        EXPECT_EQ(engine::Prefs().GetInt(Tarrowin::Managers::LevelManager::REVIEW_SETTLEMENT_COUNT_KEY), showing);
    }
}
