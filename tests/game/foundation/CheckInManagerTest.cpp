/*
 * Takes the daily check-in manager through simulated days and restarts, and checks the rewards
 * paid, the stored record and the events fired. The fixture pins the calendar to a fixed date,
 * writes a one-object scene as an asset and keeps a single coin manager alive, so coin totals add
 * up over a whole test. A restart destroys the current manager and loads the scene again, so
 * progress has to come back through the CheckInStatus entry in the prefs. Tests that need a later
 * day usually move the calendar first and restart afterwards.
 */
#include <string>
#include <vector>

#include "PanelTestScene.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Calendar.h"
#include "foundation/CheckInManager.h"
#include "foundation/CoinManager.h"
#include "foundation/SkinOwnership.h"

using namespace paneltest;

namespace {

// Day 3 (index 2) gives skin 5 through rewardAmount; day 7 gives skin 9.
constexpr const char* kManager = R"([
  {"name": "CheckInManager", "components": [{"type": "Tarrowin::Managers::CheckInManager", "dailyRewards": [
    null, {"rewardAmount": 70}, {"rewardType": "Skin", "itemId": -1, "rewardAmount": 5}, null, null, null,
    {"rewardType": "Skin", "itemId": 9}]}]}
])";

class CheckInManagerTest : public PanelScene {
protected:
    CheckInManagerTest() {
        engine::Calendar::SetToday(engine::CalendarDate{2026, 12, 25});
        WriteAsset("scenes/CheckIn.json", kManager);
        // Made once by the fixture and untouched by Start(), so the balance carries on over every
        // restart of the check-in manager.
        coins = &scene().CreateGameObject("CoinManager").AddComponent<CoinManager>();
    }
    // The pinned date is static state that outlives the fixture, so it is cleared here to keep it
    // from reaching later tests.
    ~CheckInManagerTest() override { engine::Calendar::SetToday(std::nullopt); }

    // The manager as a new start of the game creates it.
    CheckInManager& Start() {
        // The old object has to be gone before the load, or two managers would exist at once. On
        // the first call there is none and nothing is destroyed.
        if (CheckInManager* old = CheckInManager::TryGet()) engine::Scene::DestroyImmediate(&old->GetGameObject());
        EXPECT_TRUE(engine::Resources::LoadScene(scene(), "scenes/CheckIn"));
        return *CheckInManager::Instance();
    }
    // A negative count moves the calendar back, which the clock test uses.
    void NextDays(int days) { engine::Calendar::AdvanceDays(days); }
    // The fallback text tells a missing entry apart from a stored one.
    std::string Saved() { return engine::Prefs().GetString("CheckInStatus", "<none>"); }

    CoinManager* coins = nullptr;
};

}  // namespace

TEST_F(CheckInManagerTest, FirstStartFillsTheRewardsAndTheFirstClaimIsSavedInFieldOrder) {
    CheckInManager& checkIn = Start();
    const auto& rewards = checkIn.DailyRewards();
    ASSERT_EQ(rewards.size(), 7u);
    // The null entry for the first day is filled with a default of 50 coins. The second day keeps
    // its own 70 and gets a name built from that amount.
    EXPECT_EQ(rewards[0]->rewardAmount, 50);
    EXPECT_EQ(rewards[0]->rewardName, "金币 x50");
    EXPECT_EQ(rewards[1]->rewardName, "金币 x70");
    EXPECT_EQ(rewards[2]->rewardType, RewardType::Skin);
    EXPECT_EQ(rewards[5]->rewardAmount, 400);
    // Indexes run from 0 to 6, and one outside that range gives null.
    EXPECT_EQ(checkIn.GetDayReward(7), nullptr);
    EXPECT_EQ(checkIn.GetDayReward(-1), nullptr);
    // Filling in the default rewards must not write a record; the first save comes with the first
    // claim.
    EXPECT_EQ(Saved(), "<none>");

    std::vector<int> days;
    int changes = 0;
    auto a = CheckInManager::OnDayCheckedIn.SubscribeScoped([&](int day, const DailyReward&) { days.push_back(day); });
    auto b = CheckInManager::OnCheckInStatusChanged.SubscribeScoped([&](const CheckInStatus&) { ++changes; });
    EXPECT_TRUE(checkIn.CanCheckInToday());
    EXPECT_TRUE(checkIn.CheckIn());
    EXPECT_EQ(coins->CurrentCoins(), 50);
    // The text is compared as a whole, so field order matters too. After claiming index 0,
    // currentDay is 1, the index of the next reward.
    EXPECT_EQ(Saved(), R"({"currentDay":1,"claimedDays":[true,false,false,false,false,false,false],)"
                       R"("lastCheckInDate":"2026-12-25","totalCycles":0})");
    EXPECT_EQ(days, std::vector<int>{0});
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(checkIn.CanCheckInToday());
    EXPECT_FALSE(checkIn.CheckIn());
    EXPECT_EQ(coins->CurrentCoins(), 50);
}

TEST_F(CheckInManagerTest, SkippedDaysGiveTheNextDayAndAFullCycleStartsAgainWithTheSkinBonus) {
    Start().CheckIn();
    // Three days pass without a claim. The position stays at 1, so the next claim pays the second
    // reward: 50 + 70 = 120.
    NextDays(3);
    CheckInManager* checkIn = &Start();
    EXPECT_EQ(checkIn->CurrentStatus().currentDay, 1);
    EXPECT_TRUE(checkIn->CheckIn());
    EXPECT_EQ(coins->CurrentCoins(), 120);

    NextDays(1);
    checkIn = &Start();
    EXPECT_TRUE(checkIn->CheckIn());
    // This reward has itemId -1, so the skin number is taken from rewardAmount, and no coins are
    // added for that 5.
    EXPECT_TRUE(SkinOwnership::IsOwned(5));
    EXPECT_EQ(coins->CurrentCoins(), 120);

    int completed = 0;
    engine::Subscription sub;
    // Claims indexes 3 to 6, one calendar day apart; the completion event may fire for index 6
    // alone.
    for (int day = 3; day < 7; ++day) {
        NextDays(1);
        checkIn = &Start();  // a new manager drops the old one's subscribers
        sub = CheckInManager::OnCycleCompleted.SubscribeScoped([&] { ++completed; });
        EXPECT_TRUE(checkIn->CheckIn()) << day;
        EXPECT_EQ(completed, day == 6 ? 1 : 0);
    }
    EXPECT_TRUE(SkinOwnership::IsOwned(9));
    // Indexes 3, 4 and 5 pay 200, 300 and 400. The last day pays 1000 on top of its skin, for 2020
    // in all.
    EXPECT_EQ(coins->CurrentCoins(), 120 + 200 + 300 + 400 + 1000);
    // The finished cycle stays visible at 7 for the rest of the day. The start on the following
    // day puts it back to 0 and counts the cycle.
    EXPECT_EQ(checkIn->CurrentStatus().currentDay, 7);
    EXPECT_FALSE(checkIn->CanCheckInToday());

    NextDays(1);
    checkIn = &Start();
    EXPECT_EQ(checkIn->CurrentStatus().currentDay, 0);
    EXPECT_EQ(checkIn->CurrentStatus().totalCycles, 1);
    EXPECT_FALSE(checkIn->CurrentStatus().IsDayClaimed(0));
    EXPECT_TRUE(checkIn->CanCheckInToday());
}

TEST_F(CheckInManagerTest, AClockSetBackGivesNoClaimUntilADayAfterTheStoredDate) {
    Start().CheckIn();
    const std::string saved = Saved();
    // The calendar now reads the 23rd while the record holds the 25th.
    NextDays(-2);
    int changes = 0;
    auto sub = CheckInManager::OnCheckInStatusChanged.SubscribeScoped([&](const CheckInStatus&) { ++changes; });
    CheckInManager& checkIn = Start();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Saved(), saved);
    EXPECT_FALSE(checkIn.CanCheckInToday());
    // 23 + 3 is the 26th, the first day after the stored date, so a claim is possible again.
    NextDays(3);
    EXPECT_TRUE(Start().CanCheckInToday());
}

TEST_F(CheckInManagerTest, UnreadableRecordsAreLoggedAndLeaveNeutralResults) {
    DebugLogCapture log;
    engine::Prefs().SetString("CheckInStatus", "not json");
    CheckInManager* checkIn = &Start();
    EXPECT_EQ(log.CountContaining("[CheckInSave] 加载签到状态失败: "), 1);
    EXPECT_EQ(checkIn->CurrentStatus().currentDay, 0);
    // The broken text is left in the prefs; loading falls back to day 0 in memory without
    // overwriting it.
    EXPECT_EQ(Saved(), "not json");

    // A date that cannot be read keeps the record and counts as another day than today.
    engine::Prefs().SetString("CheckInStatus", R"({"currentDay":1,"claimedDays":[true,false,false,false,false,false,false],)"
                                               R"("lastCheckInDate":"25/12/2026","totalCycles":0})");
    checkIn = &Start();
    EXPECT_GE(log.CountContaining("25/12/2026"), 1);
    EXPECT_EQ(checkIn->CurrentStatus().lastCheckInDate, "25/12/2026");
    EXPECT_TRUE(checkIn->CanCheckInToday());
    EXPECT_TRUE(checkIn->CheckIn());
    // The claim replaces the unreadable date with today's in the normal form.
    EXPECT_EQ(checkIn->CurrentStatus().lastCheckInDate, "2026-12-25");
}

TEST_F(CheckInManagerTest, TheDebugStepAndTheResetMoveTheRecord) {
    CheckInManager& checkIn = Start();
    checkIn.CheckIn();
    checkIn.GoToNextDay();
    // The step moves the stored date back from the 25th to the 24th and leaves the calendar alone,
    // so today counts as a new day with the position unchanged.
    EXPECT_EQ(checkIn.CurrentStatus().lastCheckInDate, "2026-12-24");
    EXPECT_EQ(checkIn.CurrentStatus().currentDay, 1);
    EXPECT_TRUE(checkIn.CanCheckInToday());
    checkIn.ResetCheckInData();
    // The reset removes the entry altogether instead of saving an empty record.
    EXPECT_EQ(Saved(), "<none>");
    EXPECT_EQ(checkIn.CurrentStatus().currentDay, 0);
    EXPECT_TRUE(checkIn.CurrentStatus().lastCheckInDate.empty());
}
