/*
 * Plays the Android host towards the Google adapter and checks which callbacks, records and files
 * result. A test first starts an operation on the adapter, which stores the callbacks, then either
 * delivers a host message by name or steps time so that the simulated host answers. The messages
 * cover logins, purchases, ads, Play Games and subscriptions, and the last two tests follow
 * delivered asset packs to disk. Much of what is checked is lifetime: whether a callback is spent
 * by the first answer, kept for the next, or replaced by a new request.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GoogleTestSupport.h"
#include <nlohmann/json.hpp>

#include "sdk/KorvoADListener.h"
#include "sdk/MovraGoogleCallback.h"
#include "sdk/PlayAssetDeliveryPaths.h"
#include "support/ScopeExit.h"

using namespace sdktest;
using namespace testsupport;
using engine::JavaValue;
using Korvo::KorvoSdk;
using Korvo::MovraGoogleSdk;
namespace fs = std::filesystem;

namespace {

// The registry creates the receiver by class name and the test has no pointer to it, so the
// results go into a static list that the test has to clear itself. The using declaration keeps the
// base class's other overloads visible beside the override.
struct RecordingPayResult : Korvo::PayResultListener {
    static inline std::vector<Korvo::PayResult> results;
    using Korvo::PayResultListener::OnPayResult;
    void OnPayResult(const Korvo::PayResult& r) override { results.push_back(r); }
};

// The text is joined without escaping, so both arguments must be plain words.
std::string AdEvent(const std::string& adType, const std::string& eventType) {
    return R"({"adType":")" + adType + R"(","eventType":")" + eventType + R"(","adId":"double_coins"})";
}

// A missing file reads as empty text, which a comparison with the expected content then reports.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the folders on the way and replaces a file that already exists.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST_F(GoogleFixture, LoginResultsAnswerBothLoginsAndKeepOnlyARealUser) {
    KorvoSdk::LOG_MODE = true;
    engine::Device::SetDeviceUniqueIdentifier("device-1");
    MovraGoogleSdk& google = Google();
    struct Case {
        const char* message;
        std::string google;  // the Google login's outcome
        std::string plain;   // the plain login's outcome
        std::string userId;  // the SDK's user id afterwards
    };
    // The plain login succeeds for any JSON object, while the Google login also needs a usable
    // userId: "test", "null" and empty text do not count. The rows without a user come first
    // because the id of a successful login stays; after them the device identifier would no longer
    // be expected.
    const Case cases[] = {
        {"", "fail", "fail", "device-1"},
        {"not json", "fail", "fail", "device-1"},
        {R"({"userId":"test","username":"x"})", "fail", "success", "device-1"},
        {R"({"userId":"null"})", "fail", "success", "device-1"},
        {R"({"userId":"","username":"x"})", "fail", "success", "device-1"},
        {R"({"userId":"u-8"})", "u-8/u-8", "success", "u-8"},  // no name: the id stands in
        {R"({"userId":"u-7","username":"Ana","token":"secret-token","userpic":"p.png"})", "u-7/Ana", "success", "u-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string googleOutcome, plainOutcome;
        // Both logins wait before the single message is delivered, so one result has to answer the
        // two of them.
        google.LoginGoogle([&](const std::string& uid, const std::string& name) { googleOutcome = uid + "/" + name; },
                           [&] { googleOutcome = "fail"; });
        google.Login([&] { plainOutcome = "success"; }, [&] { plainOutcome = "fail"; });
        Deliver("OnLoginSuc", c.message);
        EXPECT_EQ(googleOutcome, c.google);
        EXPECT_EQ(plainOutcome, c.plain);
        EXPECT_EQ(Sdk().GetSDKUserID(), c.userId);
    }
    EXPECT_EQ(google.GetSDKUserPicUrl(), "p.png");
    EXPECT_TRUE(log.HasError("[MovraGoogleCallback] OnLoginSuc: the message is not a JSON object"));
    EXPECT_EQ(log.CountContaining("secret-token"), 0);  // the SDK log says only that a token came

    // A result nobody waits for answers nobody.
    int fired = 0;
    google.Login([&] { ++fired; }, [&] { ++fired; });
    // The first message uses up the stored callbacks, so the second finds none and the counter
    // stays at 1.
    Deliver("OnLoginSuc", R"({"userId":"u-9"})");
    Deliver("OnLoginSuc", R"({"userId":"u-9"})");
    EXPECT_EQ(fired, 1);
}

TEST_F(GoogleFixture, PurchaseResultsReachTheReceiverWithTheirToken) {
    RecordingPayResult::results.clear();
    // Registered under the receiver's class name before Google() starts the SDK, which builds the
    // receiver from that name.
    Korvo::KorvoClassRegistry::Instance().Register<RecordingPayResult>(KorvoSdk::PAY_RESULT_CLASS_NAME);
    KorvoSdk::LOG_MODE = true;
    Google();
    struct Case {
        const char* message;
        std::optional<Korvo::PayResult> result;
    };
    // The state may be a boolean or text in any letter case, and a missing state counts as a
    // failed purchase. Missing text fields become empty. A message that is not a JSON object does
    // not reach the receiver at all, which the rows without a result stand for.
    const Case cases[] = {
        {R"({"state":true,"productId":"coins.500","cpOrderId":"o-1","token":"tk-1","code":"0","msg":"OK"})",
         Korvo::PayResult{true, "coins.500", "o-1", "tk-1", "0", "OK"}},
        {R"({"state":"TRUE","productId":"skin.7"})", Korvo::PayResult{true, "skin.7", "", "", "", ""}},
        {R"({"state":"False","productId":"skin.7","code":"-3","msg":"cancelled"})",
         Korvo::PayResult{false, "skin.7", "", "", "-3", "cancelled"}},
        {R"({"productId":"removeads.iap"})", Korvo::PayResult{false, "removeads.iap", "", "", "", ""}},
        {"{bad", std::nullopt},
        {"[1,2]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RecordingPayResult::results.clear();
        Deliver("OnPaySuc", c.message);
        if (!c.result) {
            EXPECT_TRUE(RecordingPayResult::results.empty());
            continue;
        }
        // Stops here unless there is exactly one result, since the next line reads the first
        // element.
        ASSERT_EQ(RecordingPayResult::results.size(), 1u);
        const Korvo::PayResult& got = RecordingPayResult::results[0];
        EXPECT_EQ(std::tie(got.success, got.productId, got.orderId, got.token, got.failedCode, got.failedMsg),
                  std::tie(c.result->success, c.result->productId, c.result->orderId, c.result->token,
                           c.result->failedCode, c.result->failedMsg));
    }
    // The purchase token must stay out of the log even with logging switched on.
    EXPECT_EQ(log.CountContaining("tk-1"), 0);
    EXPECT_TRUE(log.HasError("[MovraGoogleCallback] OnPaySuc: the message is not a JSON object"));
}

TEST_F(GoogleFixture, ARewardedVideoRequestIsSettledByTheOrderOfItsEvents) {
    MovraGoogleSdk& google = Google();
    // The video handler is shared beyond this test, and the subscriptions refer to local counters,
    // so they have to be removed however the test ends.
    auto& videoHandler = Korvo::KorvoADListener::VideoHandler();
    int shown = 0, closed = 0;
    const auto showToken = videoHandler.SubscribeOnShowSuccess([&] { ++shown; });
    const auto closeToken = videoHandler.SubscribeOnAdClosed([&] { ++closed; });
    testsupport::ScopeExit unsubscribe([&] {
        videoHandler.UnsubscribeOnShowSuccess(showToken);
        videoHandler.UnsubscribeOnAdClosed(closeToken);
    });
    struct Case {
        const char* name;
        // Events are delivered in this order; outcomes lists the request's callbacks in the order
        // they ran.
        std::vector<std::pair<const char*, const char*>> events;  // adType, eventType
        std::vector<std::string> outcomes;
        int shown, closed;
    };
    host->SetScript("adbridge", "showRewardAd", [](const auto&) { return JavaValue{}; });  // the test reports
    // A close without a reward settles the request as failed, yet a reward that comes later is
    // still granted, hence "fail" and then "success". Once granted, further rewards are ignored,
    // both before and after the close. Events named rewardInters touch neither the request nor the
    // handler.
    const Case cases[] = {
        {"show, reward, close", {{"reward", "onAdShow"}, {"reward", "onAdReward"}, {"reward", "onAdClose"}}, {"success"}, 1, 1},
        {"show, close", {{"reward", "onAdShow"}, {"reward", "onAdClose"}}, {"fail"}, 1, 1},
        {"a reward after the close", {{"reward", "onAdShow"}, {"reward", "onAdClose"}, {"reward", "onAdReward"}}, {"fail", "success"}, 1, 1},
        // Granted once per request, however often the reward is reported.
        {"a repeated reward", {{"reward", "onAdShow"}, {"reward", "onAdReward"}, {"reward", "onAdReward"}, {"reward", "onAdClose"}},
         {"success"}, 1, 1},
        {"a late second reward", {{"reward", "onAdShow"}, {"reward", "onAdReward"}, {"reward", "onAdClose"}, {"reward", "onAdReward"}},
         {"success"}, 1, 1},
        {"rewardInters events", {{"rewardInters", "onAdShow"}, {"rewardInters", "onAdReward"}, {"rewardInters", "onAdClose"}}, {}, 0, 0},
    };
    std::vector<std::string> outcomes;  // outlives the loop: a request left unsettled stays stored
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        shown = closed = 0;
        google.ShowVideo("double_coins", [&] { outcomes.push_back("success"); }, [&] { outcomes.push_back("fail"); });
        for (const auto& [adType, eventType] : c.events) Deliver("OnAdResult", AdEvent(adType, eventType));
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(closed, c.closed);
    }
    // Unsubscribes now instead of at the end, so the reward interstitials below do not raise the
    // counters.
    unsubscribe.Run();

    // Reward interstitials are reported with adType "reward": the first rewarded, the second not.
    std::vector<std::string> inters;
    google.ShowRewardInters("skill_get", [&] { inters.push_back("1 success"); }, [&] { inters.push_back("1 fail"); });
    for (const char* e : {"onAdShow", "onAdReward", "onAdClose"}) Deliver("OnAdResult", AdEvent("reward", e));
    // The second request must not inherit the reward of the first. Its close is reported twice,
    // but it fails just once.
    google.ShowRewardInters("skill_get", [&] { inters.push_back("2 success"); }, [&] { inters.push_back("2 fail"); });
    for (const char* e : {"onAdShow", "onAdClose", "onAdClose"}) Deliver("OnAdResult", AdEvent("reward", e));
    EXPECT_EQ(inters, (std::vector<std::string>{"1 success", "2 fail"}));
}

TEST_F(GoogleFixture, TheSimulatedHostRewardsAVideoOnce) {
    std::vector<std::string> outcomes;
    Google().ShowVideo("game_revive", [&] { outcomes.push_back("success"); }, [&] { outcomes.push_back("fail"); });
    // No script is set here, so the simulated host reports the events itself, and together they
    // must lead to a single success.
    StepSeconds(1.0);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success"}));
}

TEST_F(GoogleFixture, InterstitialAndNativeCloseCallbacksFireOnEveryCloseUntilReplaced) {
    KorvoSdk::LOG_MODE = true;
    MovraGoogleSdk& google = Google();
    std::vector<std::string> fired;
    auto& inter = Korvo::KorvoADListener::InterHandler();
    auto& banner = Korvo::KorvoADListener::BannerHandler();
    int interClicks = 0, bannerClicks = 0;
    // The handlers are shared, so ScopeExit below takes these subscriptions off again before the
    // counters they refer to go away.
    const auto interToken = inter.SubscribeOnAdClicked([&] { ++interClicks; });
    const auto bannerToken = banner.SubscribeOnAdClicked([&] { ++bannerClicks; });
    testsupport::ScopeExit unsubscribe([&] {
        inter.UnsubscribeOnAdClicked(interToken);
        banner.UnsubscribeOnAdClicked(bannerToken);
    });

    google.ShowInterstitial("endPanel_inter", [&] { fired.push_back("show 1"); }, [&] { fired.push_back("close 1"); });
    StepSeconds(0.5);  // the simulated host shows and closes it
    // A second close for the same advertisement runs "close 1" again: the callback is not used up
    // and stays until the next request replaces it.
    Deliver("OnAdResult", R"({"adType":"inters","eventType":"onAdClose","adId":"endPanel_inter"})");
    // ShowInters keeps no show callback.
    google.ShowInters("endPanel_inter", [&] { fired.push_back("close 2"); });
    StepSeconds(0.5);
    google.ShowNativeAd("home", [&] { fired.push_back("native close"); });
    Deliver("OnAdResult", R"({"adType":"native","eventType":"onAdClose","adId":"home"})");
    Deliver("OnAdResult", R"({"adType":"inters","eventType":"onAdClick","adId":"endPanel_inter"})");
    // Interstitial clicks are passed on to their handler, while a banner click is not, as the two
    // counters show.
    Deliver("OnAdResult", R"({"adType":"banner","eventType":"onAdClick","adId":"home"})");
    EXPECT_EQ(fired, (std::vector<std::string>{"show 1", "close 1", "close 1", "close 2", "native close"}));
    EXPECT_EQ(interClicks, 1);
    EXPECT_EQ(bannerClicks, 0);
    // Three interstitial closes: the simulated host's first, the one delivered by hand, and the
    // host's close of the second advertisement. The native close is not among them.
    EXPECT_EQ(log.CountContaining("插页关闭回调False"), 3);
}

TEST_F(GoogleFixture, PlayGamesResultsCarryTheirCodesAndParseFailuresHaveTheirOwn) {
    MovraGoogleSdk& google = Google();
    std::vector<std::string> got;
    // Brings the different result types into one code|a|b|c form, so that one table can cover them
    // all; unused places stay empty.
    auto text = [](int code, const std::string& a, const std::string& b, const std::string& c) {
        return std::to_string(code) + "|" + a + "|" + b + "|" + c;
    };
    // The five callbacks are registered once for the whole table. Several rows share a type, so a
    // callback has to stay in place after it has answered.
    google.LoginGooglePlayGame([&](const auto& r) { got.push_back(text(r.code, r.playerId, r.playerName, r.failMsg)); });
    google.LoadSnapshot([&](const auto& r) { got.push_back(text(r.code, r.data, r.failMsg, "")); });
    google.SaveSnapshot("d", [&](const auto& r) { got.push_back(text(r.code, r.failMsg, "", "")); });
    google.LoadCurrentPlayerLeaderboardScore("lb", {}, {}, [&](const auto& r) { got.push_back(text(r.code, r.info.rank, r.failMsg.empty() ? "" : "err", "")); });
    google.LoadTopScores("lb", {}, {}, 5, false, [&](const auto& r) { got.push_back(text(r.code, std::to_string(r.infos.size()), r.failMsg.empty() ? "" : "err", "")); });
    struct Case {
        std::string type, code, data;
        std::string result;  // empty: no callback
    };
    // A failure code from the host is passed on with the data as its message, as in 1001 and
    // "denied". When the adapter cannot read the message itself it uses its own codes: 2000 for a
    // login that cannot be parsed or a code that is not an integer, 1007 for a score and 1008 for
    // the top scores. The type "active" has no callback.
    const Case cases[] = {
        {"login", "2001", R"({"player_id":"p1","player_name":"Neo"})", "2001|p1|Neo|"},
        {"login", "2001", R"({"player_id":"p1"})", "2001|p1||"},
        {"login", "1001", "denied", "1001|||denied"},
        {"login", "2001", "not json", "2000|||the player is not a JSON object"},
        {"login", "x", "", "2000|||the code \"x\" is not an integer"},
        {"load", "8000", "saved-data", "8000|saved-data||"},
        {"load", "1002", "read failed", "1002||read failed|"},
        {"load", "abc", "saved-data", "2000||the code \"abc\" is not an integer|"},
        {"save", "8001", "", "8001|||"},
        {"save", "1005", "disk full", "1005|disk full||"},
        {"score", "8004", R"({"leaderboardId":"lb","info":{"rank":"3"}})", "8004|3||"},
        {"score", "8004", "oops", "1007||err|"},
        {"topScores", "8005", R"({"infos":[{"rank":"1"},{"rank":"2"}]})", "8005|2||"},
        {"topScores", "8005", "oops", "1008|0|err|"},
        {"active", "8003", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.code);
        got.clear();
        nlohmann::json message{{"type", c.type}, {"code", c.code}, {"data", c.data}};
        Deliver("OnSnapshotResult", message.dump());
        EXPECT_EQ(got, c.result.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.result});
    }
}

TEST_F(GoogleFixture, ProductsAndSubscriptionsAreFetchedOnceAndThenAnsweredFromTheCache) {
    MovraGoogleSdk& google = Google();
    host->SetProductInfo(R"([{"id":"removeads.iap","name":"No ads","price":"$1.99","type":1}])");
    std::vector<std::string> answers;
    auto record = [&](bool ok, const std::vector<Korvo::ProductInfo>& products) {
        answers.push_back(std::string(ok ? "ok" : "no") + (products.empty() ? "" : " " + products[0].id + " " + products[0].price));
    };
    google.RequestProductInfo(record);
    StepSeconds(0.25);
    // Asked again without stepping time: the answer has to come at once from the first result, and
    // the call counts below confirm that the host was asked once.
    google.RequestProductInfo(record);
    EXPECT_EQ(answers, (std::vector<std::string>{"ok removeads.iap $1.99", "ok removeads.iap $1.99"}));
    EXPECT_EQ(host->CallsOf("reqProductInfo").size(), 1u);
    EXPECT_EQ(host->CallsOf("getProductInfo").size(), 1u);

    // The host sends expiry times in seconds; the records hold milliseconds, in the host's order.
    host->SetScript("activity", "reqSubStatus", [&](const auto&) {
        host->Send("OnSubResult", "True");
        return JavaValue{};
    });
    // The week comes before the month, which is not alphabetical, so the checks on states[0] and
    // states[1] also catch a container that sorts by key.
    host->SetScript("activity", "getAllSubInfo", [](const auto&) {
        return JavaValue{std::string(R"({"vip.week":{"productId":"vip.week","expireTime":1,"expireVaild":true},
                                          "vip.month":{"productId":"vip.month","expireTime":1700000000,"expireVaild":false}})")};
    });
    std::vector<Korvo::SubscribeState> states;
    auto keep = [&](bool, const std::vector<Korvo::SubscribeState>& s) { states = s; };
    google.RequestSubscribeStates(keep, false);
    StepSeconds(0.25);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].productId, "vip.week");
    // One second becomes 1000 ms; the second record goes from 1700000000 to 1700000000000, which
    // needs 64 bits.
    EXPECT_EQ(states[0].expireTime, 1000);
    EXPECT_EQ(states[1].expireTime, 1700000000000);
    // Emptied first, so that two entries can only come from the next call, which must answer from
    // the cache without a frame being stepped.
    states.clear();
    google.RequestSubscribeStates(keep, false);
    EXPECT_EQ(states.size(), 2u);
    EXPECT_EQ(host->CallsOf("reqSubStatus").size(), 1u);
    // With true as the last argument the cache is passed over and the host is asked a second time.
    google.RequestSubscribeStates(keep, true);
    EXPECT_EQ(host->CallsOf("reqSubStatus").size(), 2u);
}

TEST_F(GoogleFixture, AnUnreadableCatalogueGivesAnEmptyList) {
    KorvoSdk::LOG_MODE = true;
    MovraGoogleSdk& google = Google();
    host->SetProductInfo("{not a list");
    std::optional<std::size_t> count;
    // 99 marks a callback that reported failure, so the expected 0 means success with an empty
    // list, not an error and not a missing answer.
    google.RequestProductInfo([&](bool ok, const auto& products) { count = ok ? products.size() : 99; });
    StepSeconds(0.25);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(log.Has("[KORVO_ENGINE] [MovraGoogleSdk] 解析商品信息失败:{not a list,返回空清单"));
}

TEST_F(GoogleFixture, ADeliveredPackIsCopiedByPathInsideItsAssetsFolderSkippingMatchingFiles) {
    KorvoSdk::LOG_MODE = true;
    MovraGoogleSdk& google = Google();
    const fs::path pack = engine::SimulatedAndroidHost::PackFolder("pad_level1");
    const fs::path runtime = Korvo::PlayAssetDeliveryPaths::RuntimePathRoot();
    WriteFile(pack / "assets" / "aa" / "level1.bundle", "new bundle");
    WriteFile(pack / "assets" / "aa" / "shared.bundle", "same");
    WriteFile(pack / "pack.json", "{}");  // beside the assets folder: not part of the copy
    // The old and the new bundle are both 10 bytes long, so comparing sizes would not be enough:
    // the file is replaced because its content differs.
    WriteFile(runtime / "aa" / "level1.bundle", "old bundle");
    WriteFile(runtime / "aa" / "shared.bundle", "same");

    std::vector<std::string> results;
    // The request says Level1 while the host's folder is pad_level1, so the adapter has to turn
    // the one name into the other.
    google.RequestAssetDelivery("Level1", [&](const std::string& code, const std::string&) { results.push_back(code); });
    StepSeconds(0.25);
    // Code 4 arrives once, and by then the files are in place. The refused pack.json does not turn
    // the delivery into a failure.
    EXPECT_EQ(results, (std::vector<std::string>{"4"}));
    EXPECT_EQ(ReadFile(runtime / "aa" / "level1.bundle"), "new bundle");
    EXPECT_EQ(ReadFile(runtime / "aa" / "shared.bundle"), "same");
    EXPECT_FALSE(fs::exists(runtime / "pack.json"));
    // One line for each bundle: shared.bundle is skipped because it matches, level1.bundle is
    // copied.
    EXPECT_EQ(log.CountContaining("[PAD][文件一致，跳过复制]"), 1);
    EXPECT_EQ(log.CountContaining("[PAD][复制文件]"), 1);
    EXPECT_TRUE(log.HasError("[MovraGoogleSdk] [PAD] refused " + (pack / "pack.json").string() +
                             ": it is not inside the pack's assets folder"));
}

TEST_F(GoogleFixture, AHostPathThatLeavesThePackCopiesNothingOutsideTheDeliveryFolder) {
    MovraGoogleSdk& google = Google();
    const fs::path packs = dataDir / "asset_packs";
    WriteFile(packs / "pad_level1" / "assets" / "a.bundle", "a");
    // Sits in an assets folder beside the pack. The second path below resolves to the folder
    // holding all packs, whose own assets folder is this one.
    WriteFile(packs / "assets" / "pad_level1" / "nested.txt", "outside the pack");
    const fs::path runtime = Korvo::PlayAssetDeliveryPaths::RuntimePathRoot();
    // The copied paths are relative to the delivery folder, so a file that landed elsewhere would
    // be missing from the list.
    struct Case { std::string hostPath; std::vector<std::string> copied; };
    const Case cases[] = {
        // Not normalised, but inside the pack: its assets still land by their relative path.
        {(packs / "pad_level1" / "assets" / "..").string() + "/", {"a.bundle"}},
        // Up out of the pack: the pack's own files are not inside that folder's assets.
        {(packs / "pad_level1" / "assets" / ".." / "..").string(), {"pad_level1/nested.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostPath);
        // Clears the delivery folder so that the list for the second path does not contain files
        // from the first.
        fs::remove_all(runtime);
        // The folder comes from this call, not from the path=x in the message passed to
        // OnFetchPadResult.
        host->SetScript("activity", "getAssetPath", [&](const auto&) { return JavaValue{c.hostPath}; });
        google.OnFetchPadResult("4", "{packName=pad_level1, path=x}");
        std::vector<std::string> copied;
        // With an error code the iterator does not throw if the delivery folder was never created;
        // the list just stays empty and the comparison reports it.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(runtime, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) copied.push_back(fs::relative(it->path(), runtime).generic_string());
        // Directory iteration has no fixed order, so the names are sorted before the comparison.
        std::sort(copied.begin(), copied.end());
        EXPECT_EQ(copied, c.copied);
    }
    // Nothing was written beside the packs either.
    EXPECT_EQ(ReadFile(packs / "pad_level1" / "assets" / "a.bundle"), "a");
    // Lists the folder that holds the packs: a copy that followed ".." out of the delivery folder
    // into this one would appear as an extra name.
    std::vector<std::string> top;
    for (const auto& e : fs::directory_iterator(packs)) top.push_back(e.path().filename().string());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"assets", "pad_level1"}));
}
