/*
 * Checks what a purchase result turns into: coins, skills, a skin or the removal of ads, together
 * with the analytics record and the purchase event. Most tests deliver an OnPaySuc message as the
 * host would and then compare balances, ownership and the calls the host received. One test starts
 * from the shop's Pay call, and another calls the receiver directly with an adapter that throws.
 * The gift receiver, tested last, does no more than write a log line.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "GoogleTestSupport.h"
#include "engine/storage/Prefs.h"
#include "foundation/CoinManager.h"
#include "foundation/IapEvents.h"
#include "foundation/MySDKManager.h"
#include "foundation/RemoveAdsManager.h"
#include "foundation/SkillManager.h"
#include "foundation/SkinOwnership.h"
#include "sdk/KorvoSdkGiftResult.h"
#include "sdk/KorvoSdkPayResult.h"
#include "sdk/SdkClasses.h"

using namespace sdktest;
using namespace testsupport;
using Korvo::KorvoSdkPayResult;
using Kind = KorvoSdkPayResult::Grant::Kind;

namespace {

// Works with the product's own purchase receiver and counts how often OnIapPurchased is raised.
// The registration follows the base SetUp and precedes the first Sdk() call in the tests.
class FulfilmentTest : public GoogleFixture {
protected:
    void SetUp() override {
        GoogleFixture::SetUp();
        Korvo::RegisterSdkClasses(Korvo::KorvoClassRegistry::Instance());  // the real receivers
        notify = IapEvents::OnIapPurchased.SubscribeScoped([this] { ++notified; });
    }
    void TearDown() override {
        // The subscription's callback captures this, so it is dropped before the base class tears
        // anything down.
        notify.Reset();
        GoogleFixture::TearDown();
    }
    // The "IAP" records the game sent to the host since `from`.
    std::vector<nlohmann::json> IapRecords(std::size_t from) {
        std::vector<nlohmann::json> records;
        // A track call carries one JSON text with eventName and data. Other events are skipped,
        // and the data objects come back in call order.
        for (const auto& call : CallsSince(from)) {
            if (call.method != "track") continue;
            const auto json = nlohmann::json::parse(engine::JavaBridge::AsString(call.args.at(0)));
            if (json["eventName"] == "IAP") records.push_back(json["data"]);
        }
        return records;
    }
    int notified = 0;
    engine::Subscription notify;
};

// Stands in for the Google adapter where the banner service fails while the goods are handed out.
struct BrokenBannerAdapter : FakeAdapter {
    void HideBanner() override { throw std::runtime_error("banner service down"); }
};

}  // namespace

TEST_F(FulfilmentTest, EachProductIdentifierGrantsWhatItNamesAndIsReported) {
    Sdk();
    // The grant is what the identifier parses to; notifies and removesAds describe the effects of
    // delivering it. They are separate because an identifier can parse and still be refused.
    struct Case {
        const char* productId;
        KorvoSdkPayResult::Grant grant;
        bool notifies;
        bool removesAds;
    };
    // An empty grant means nothing is handed out. Coins need a positive number, whereas a skill
    // amount that is zero or unreadable becomes 1, so skill.speed.x grants one. Skin 0 is valid,
    // and skin.20 parses but is not granted. The ad removal has to stay last: it lasts beyond its
    // row, and the rows before it expect ads to be still on.
    const Case cases[] = {
        {"coins.500", {Kind::Coins, 500}, false, false},
        {"coins.1", {Kind::Coins, 1}, false, false},
        {"coins.0", {}, false, false},
        {"coins.-5", {}, false, false},
        {"coins.abc", {}, false, false},
        {"skill.speed.2", {Kind::SpeedSkill, 2}, false, false},
        {"skill.speed.x", {Kind::SpeedSkill, 1}, false, false},
        {"skill.speed.0", {Kind::SpeedSkill, 1}, false, false},
        {"skill.strength.3", {Kind::StrengthSkill, 3}, false, false},
        {"skill.strength", {}, false, false},
        {"skill.power.3", {}, false, false},
        {"skin.7", {Kind::Skin, 7}, true, false},
        {"skin.0", {Kind::Skin, 0}, true, false},
        {"skin.19", {Kind::Skin, 19}, true, false},
        {"skin.20", {Kind::Skin, 20}, false, false},  // past the catalogue: refused
        {"skin.-1", {}, false, false},
        {"unknown.0", {}, false, false},
        {"removeads", {}, false, false},  // one piece
        {"", {}, false, false},
        {"removeads.iap", {Kind::RemoveAds, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        EXPECT_EQ(KorvoSdkPayResult::ParseProductId(c.productId), c.grant);
        notified = 0;
        // Balances add up from row to row, so each check uses the difference from here rather than
        // a total.
        const int coinsBefore = CoinManager::Instance()->CurrentCoins();
        SkillManager& skills = *SkillManager::Instance();
        const int speedBefore = skills.GetSpeedSkillCount(), strengthBefore = skills.GetStrengthSkillCount();
        // Remembers how many calls the host has seen, so that IapRecords returns just what this
        // delivery caused.
        const std::size_t from = host->Calls().size();
        Deliver("OnPaySuc", nlohmann::json{{"state", true}, {"productId", c.productId}, {"cpOrderId", "o-1"}}.dump());
        EXPECT_EQ(CoinManager::Instance()->CurrentCoins() - coinsBefore, c.grant.kind == Kind::Coins ? c.grant.amount : 0);
        EXPECT_EQ(skills.GetSpeedSkillCount() - speedBefore, c.grant.kind == Kind::SpeedSkill ? c.grant.amount : 0);
        EXPECT_EQ(skills.GetStrengthSkillCount() - strengthBefore, c.grant.kind == Kind::StrengthSkill ? c.grant.amount : 0);
        // For skins, notifies doubles as the expected ownership: skin.20 is refused, so it is
        // neither owned nor announced.
        if (c.grant.kind == Kind::Skin) { EXPECT_EQ(SkinOwnership::IsOwned(c.grant.amount), c.notifies); }
        // Each row expects one success record, even where nothing is granted: coins.0 was still
        // paid for, and the record carries its identifier.
        EXPECT_EQ(IapRecords(from), (std::vector<nlohmann::json>{{{"iap_action", "success"}, {"iap_id", c.productId}}}));
        EXPECT_EQ(notified, c.notifies ? 1 : 0);
        EXPECT_EQ(RemoveAdsManager::IsAdsRemoved(), c.removesAds);
        EXPECT_EQ(host->CallsOf("hideBannerAd").size(), c.removesAds ? 1u : 0u);
    }
    // The removal is also written to the stored preferences, not just kept in memory.
    EXPECT_EQ(engine::Prefs().GetInt("IAP_RemoveAds", 0), 1);
}

TEST_F(FulfilmentTest, AFailedPurchaseGrantsNothingAndIsReportedAsAFailure) {
    Sdk();
    const std::size_t from = host->Calls().size();
    // Uses the ad removal because a wrongly granted one would show both in the flag and in the
    // event count.
    Deliver("OnPaySuc", R"({"state":false,"productId":"removeads.iap","code":"1","msg":"user cancelled"})");
    EXPECT_EQ(IapRecords(from), (std::vector<nlohmann::json>{{{"iap_action", "fail"}, {"iap_id", "removeads.iap"}}}));
    EXPECT_FALSE(RemoveAdsManager::IsAdsRemoved());
    EXPECT_EQ(notified, 0);
}

TEST_F(FulfilmentTest, ThePurchaseFromTheShopToTheGoodsRunsThroughTheHost) {
    // Nothing is delivered by hand here: the simulated host answers the payment itself within the
    // quarter second stepped next.
    MySDKManager::Pay(12, "removeads.iap", "No ads", "Removes banners and interstitials");
    StepSeconds(0.25);
    EXPECT_TRUE(RemoveAdsManager::IsAdsRemoved());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(IapRecords(0), (std::vector<nlohmann::json>{{{"iap_action", "success"}, {"iap_id", "removeads.iap"}}}));
}

TEST_F(FulfilmentTest, AGrantThatFailsAfterPaymentIsAWarningAndStillASuccess) {
    // Takes the place of the channel's adapter under its class name, which has to happen before
    // Sdk() builds the adapter.
    Korvo::KorvoClassRegistry::Instance().Register<BrokenBannerAdapter>("Korvo.MovraGoogleSdk");
    registeredAdapters.push_back("Korvo.MovraGoogleSdk");
    Sdk();
    KorvoSdkPayResult receiver;
    receiver.OnPayResult(Korvo::PayResult{true, "removeads.iap", "o-9", "tk", "", ""});
    // The exception is caught inside OnPayResult and logged; the second check makes sure it is not
    // logged as an error.
    EXPECT_TRUE(log.Has("[IAP] 发放奖励解析异常: banner service down"));
    EXPECT_FALSE(log.HasError("[IAP] 发放奖励解析异常: banner service down"));
    ASSERT_EQ(FakeAdapter::last->tracked.size(), 1u);
    EXPECT_EQ(FakeAdapter::last->tracked[0].second,
              (Korvo::KVItems{{"iap_action", "success"}, {"iap_id", "removeads.iap"}}));  // still reported
    EXPECT_TRUE(RemoveAdsManager::IsAdsRemoved());  // stored before the failure
}

TEST(GiftResult, OnlyWritesTheOutcome) {
    LogCapture log;
    Korvo::KorvoSdkGiftResult gift;
    // The arguments are success, count and product name; the flag alone chooses between the two
    // messages.
    gift.OnGiftResult(true, 2, "coins");
    gift.OnGiftResult(false, 0, "skin");
    EXPECT_TRUE(log.Has("兑换成功,count=2，productName=coins"));
    EXPECT_TRUE(log.Has("兑换失败,count=0，productName=skin"));
}
