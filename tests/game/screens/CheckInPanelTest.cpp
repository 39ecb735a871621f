/*
 * Checks the daily check-in page together with the managers behind it: which cell can be claimed,
 * what a claim pays and reports, and how the home screen's dot follows. The fixture fixes the
 * calendar, creates the coin and check-in managers, then opens the page. Tests press buttons by
 * object name and read the cells, the coin balance and the ad service's records.
 */
#include <string>

#include "engine/core/Transform.h"
#include "engine/time/Calendar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CheckInManager.h"
#include "foundation/CoinManager.h"
#include "game/screens/ScreensTestSupport.h"
#include "screens/CheckInPanel.h"
#include "screens/HomePanel.h"
#include "support/TemplateTree.h"

using namespace screenstest;
using Tarrowin::Panels::CheckInPanel;

namespace {

class CheckInPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A fixed day keeps the results independent of the machine's clock. The setting is static
        // and outlives the fixture, so TearDown clears it again.
        engine::Calendar::SetToday(engine::CalendarDate{2026, 12, 25});
        scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
        // Six entries are null and still pay, 50 coins on the first day and 100 on the second, so
        // a null entry does not mean a day without a reward.
        testsupport::BuildTree(scene(), R"({ "name": "CheckInManager", "components": [{
            "type": "Tarrowin::Managers::CheckInManager",
            "dailyRewards": [null, null, null, null, null, null, {"rewardType": "Skin", "itemId": 12}]}] })");
        panel = &Screen<CheckInPanel>("templates/screens/CheckInPanel");
        Frames(2);
        panel->ShowPanel();
    }
    void TearDown() override {
        engine::Calendar::SetToday(std::nullopt);
        ScreensFixture::TearDown();
    }
    // Tests count days from 0 while the cells are named from 1: Cell(6) is Day7.
    engine::GameObject& Cell(int day) { return Find("Day" + std::to_string(day + 1)); }
    // Gives null when the cell has no such child. ClaimShown, OverlayShown and Amount dereference
    // the result unchecked, so the child must exist.
    engine::GameObject* Part(int day, const char* name) {
        engine::Transform* part = Cell(day).GetTransform().Find(name);
        return part ? &part->GetGameObject() : nullptr;
    }
    bool ClaimShown(int day) { return Part(day, "ClaimButton")->ActiveSelf(); }
    bool OverlayShown(int day) { return Part(day, "ClaimedOverlay")->ActiveSelf(); }
    std::string Amount(int day) { return Part(day, "Amount")->GetComponent<engine::Text>()->GetText(); }

    CheckInPanel* panel = nullptr;
};

}  // namespace

TEST_F(CheckInPanelTest, OnlyTodaysCellClaimsAndAClaimShowsTheMadeOverlayInGrey) {
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(ClaimShown(day), day == 0) << day;
        // Asserted before OverlayShown, which would dereference a null pointer for a cell without
        // an overlay.
        ASSERT_NE(Part(day, "ClaimedOverlay"), nullptr) << "made for a cell without one";
        EXPECT_FALSE(OverlayShown(day));
    }
    EXPECT_EQ(Amount(0), "50");
    EXPECT_EQ(Amount(6), "1000") << "the seventh day's skin shows its bonus coins";

    ASSERT_TRUE(Press("ClaimButton"));
    EXPECT_EQ(CoinManager::Instance()->CurrentCoins(), 50);
    EXPECT_FALSE(ClaimShown(0));
    EXPECT_TRUE(OverlayShown(0));
    EXPECT_EQ(Part(0, "RewardImage")->GetComponent<engine::Image>()->Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The report counts days from 1, so cell 0 is sent as sign_day 1.
    EXPECT_EQ(Ads().Records("UI").back(),
              (Korvo::KVItems{{"ui_action", std::string("click_sign")}, {"scene", std::string("dailyPanel")}, {"sign_day", 1}}));
    for (int day = 0; day < 7; ++day) EXPECT_FALSE(ClaimShown(day)) << "one claim a day";

    // The next day the second cell claims; a stale tap on the first does nothing.
    engine::Calendar::AdvanceDays(1);
    panel->ShowPanel();
    EXPECT_TRUE(ClaimShown(1));
    EXPECT_TRUE(Press("ClaimButton"));
    EXPECT_EQ(CheckInManager::Instance()->CurrentStatus().currentDay, 2);
    // 50 from the first claim and 100 from the second.
    EXPECT_EQ(CoinManager::Instance()->CurrentCoins(), 150);
}

TEST_F(CheckInPanelTest, TheHomeScreensDailyButtonOpensThePageAndItsDotBreathesUntilTheClaim) {
    // SetUp has already opened the page; it is hidden so that the home screen's button has
    // something to open.
    panel->HidePanel();
    Screen<Tarrowin::Panels::HomePanel>("templates/screens/HomePanel");
    Frames(2);
    engine::GameObject& dot = Find("RedDot");
    EXPECT_TRUE(dot.ActiveSelf());
    const float scale = dot.GetTransform().LocalScale().x;
    Seconds(0.25);
    EXPECT_NE(dot.GetTransform().LocalScale().x, scale) << "breathes";

    ASSERT_TRUE(Press("CheckInButton"));
    // Read with no frame in between: the page is fully opaque straight after the press.
    EXPECT_EQ(Find("PanelRoot").GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(Ads().Records("UI").back(),
              (Korvo::KVItems{{"ui_action", std::string("show")}, {"scene", std::string("dailyPanel")}}));
    ASSERT_TRUE(Press("ClaimButton"));
    EXPECT_FALSE(dot.ActiveSelf());
    // The claim stops the breathing and also puts the scale back to 1, wherever in the cycle the
    // dot was.
    EXPECT_EQ(dot.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(CheckInPanelTest, TheTestingToolsNextDayStepOffersTheNextClaimAtOnce) {
    ASSERT_TRUE(Press("ClaimButton"));
    EXPECT_FALSE(ClaimShown(1));
    ASSERT_TRUE(Press("DebugNextDayButton"));
    EXPECT_TRUE(ClaimShown(1));
    // The step moves the last claim back by a day and leaves the calendar alone: today is still
    // the 25th, so a claim dated the 24th makes the next one due.
    EXPECT_EQ(CheckInManager::Instance()->CurrentStatus().lastCheckInDate, "2026-12-24");
}
