/*
 * Pins down what an SDK adapter does when it overrides nothing, what the demo adapter answers, and
 * how bundle names are listed. The first test is a table: each row calls one operation on a bare
 * adapter, and its callbacks write into a probe, whose contents and the captured log are then
 * compared with the row's expected lists. Both comparisons are exact, so wording, spacing and
 * order of the base class's log lines are part of the contract. The bundle test swaps in a small
 * Java host to see what is asked of Android.
 */
#include "sdk/DemoSdk.h"
#include "sdk/SdkFormat.h"
#include "support/sdk/SdkFixture.h"

using namespace testsupport;
using Korvo::KorvoSdk;

namespace {

// Overrides just these two methods with empty bodies, so every other call reaches the BaseSdk
// default under test.
struct BareAdapter : Korvo::BaseSdk {
    void OnCreate() override {}
    void InitSdk(Korvo::Action, Korvo::Action) override {}
};

// Records callbacks in the order they fire. A test can then tell a missing call, a doubled call
// and a wrong order apart by comparing one list.
struct Probe {
    std::vector<std::string> fired;
    Korvo::Action Cb(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
    // Puts the text in brackets after the name, so a "fail" callback given "no support" is
    // recorded as "fail(no support)".
    Korvo::TextAction Text(std::string name) {
        return [this, name](const std::string& t) { fired.push_back(name + "(" + t + ")"); };
    }
};

using Lines = std::vector<std::string>;
using Fired = std::vector<std::string>;

}  // namespace

TEST_F(SdkFixture, BaseDefaultsLogWhatTheyDoNotDoAndFireOnlyTheFailurePath) {
    // Turned on before any row runs, because the rows compare the adapter's log lines.
    KorvoSdk::LOG_MODE = true;
    BareAdapter sdk;
    using B = Korvo::SdkFormat;
    // The operation is just a label for failure messages. The rest is the call to make, the
    // callbacks expected in order and the log lines expected in order; an empty list means that
    // nothing may appear.
    struct Row { const char* operation; std::function<void(Probe&)> run; Fired fired; Lines lines; };
    // The defaults fall into groups. Calls such as ShowVideo take the failure path, so a waiting
    // game gets an answer, while Login and LoginGoogle log and fire neither callback.
    // Interstitials report onShow and onClose as if one had been displayed, letting the flow
    // continue. Queries return a fixed value: HasVideo gives False and HasExit gives True.
    // CloudArchive_Initialize is an exception that reports success. A new default needs its row
    // here with the exact text, including double spaces.
    const Row rows[] = {
        {"LoginGoogle", [&](Probe& p) { sdk.LoginGoogle([&](auto&, auto&) { p.fired.push_back("success"); }, p.Cb("fail")); },
         {}, {"[BaseSdk] LoginGoogle 空实现！"}},
        {"Login", [&](Probe& p) { sdk.Login(p.Cb("success"), p.Cb("fail")); }, {}, {"[BaseSdk] Login 空实现！"}},
        {"ShowVideo", [&](Probe& p) { sdk.ShowVideo("game_revive", p.Cb("success"), p.Cb("fail")); },
         {"fail"}, {"[BaseSdk] ShowVideo 空实现！sceneName：game_revive 触发失败回调"}},
        {"HasVideo", [&](Probe& p) { p.fired.push_back(B::Text(sdk.HasVideo())); }, {"False"}, {"[BaseSdk] HasVideo 默认返回:false"}},
        {"ShowInters", [&](Probe& p) { sdk.ShowInters("endPanel_inter", p.Cb("onClose")); },
         {"onClose"}, {"[BaseSdk] ShowInters  空实现！ sceneName：endPanel_inter", "[BaseSdk] ShowInters  触发onclose"}},
        {"ShowInterstitial", [&](Probe& p) { sdk.ShowInterstitial("s", p.Cb("onShow"), p.Cb("onClose")); },
         {"onShow", "onClose"},
         {"[BaseSdk] ShowInterstitial 空实现！sceneName：s", "[BaseSdk] ShowInterstitial  onShow", "[BaseSdk] ShowInterstitial  onClose"}},
        {"ShowInterstitial without callbacks", [&](Probe&) { sdk.ShowInterstitial("s", nullptr, nullptr); }, {},
         {"[BaseSdk] ShowInterstitial 空实现！sceneName：s", "[BaseSdk] ShowInterstitial  onShow", "[BaseSdk] ShowInterstitial  onClose"}},
        {"ShowNativeAd", [&](Probe& p) { sdk.ShowNativeAd("n", p.Cb("onClose")); },
         {"onClose"}, {"[BaseSdk] showNative 空实现！ scene：n onClose=System.Action"}},
        {"ShowBanner", [&](Probe&) { sdk.ShowBanner(Korvo::BannerType::Bottom); }, {}, {"[BaseSdk] ShowBanner  空实现！ bannerType：Bottom"}},
        {"ShowPatchAd", [&](Probe&) { sdk.ShowPatchAd("p", Korvo::PatchAdType::Custom, 0.5f, 0.25f, 1, 0.125f); }, {},
         {"[BaseSdk] ShowPatchAd 空实现！ scene：p type：Custom xNormalize：0.5 yNormalize：0.25 widthNormalize：1 heightNormalize：0.125"}},
        {"HasExit", [&](Probe& p) { p.fired.push_back(B::Text(sdk.HasExit())); }, {"True"}, {"[BaseSdk] HasExit 默认返回：true"}},
        {"GetChannelName", [&](Probe& p) { p.fired.push_back(B::Text(sdk.GetChannelName())); }, {"-1"},
         {"[BaseSdk] GetChannelName 未实现！  默认返回:Unknown"}},
        {"GetNetWorkCountryIso", [&](Probe& p) { p.fired.push_back(sdk.GetNetWorkCountryIso().value_or("none")); }, {"unknown"},
         {"[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown"}},
        {"GetNetworkType", [&](Probe& p) { p.fired.push_back(B::Text(sdk.GetNetworkType())); }, {"UnKnown"},
         {"[BaseSdk] GetNetworkType result：UnKnown"}},
        {"GetNetworkType offline",
         [&](Probe& p) {
             // Reachability is global device state, so this row changes it only around its own
             // call.
             engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
             // The offline answer returns without logging, unlike the online row above, which is
             // why this row's list of lines is empty.
             p.fired.push_back(B::Text(sdk.GetNetworkType()));
             // Puts the network back for the rows and tests that follow.
             engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
         },
         {"NO"}, {}},
        {"GetSDKUserID", [&](Probe& p) { p.fired.push_back(sdk.GetSDKUserID().value_or("none")); }, {"dev-1"},
         {"[BaseSdk] GetSDKUserID=dev-1"}},
        {"ShareRecord", [&](Probe& p) { sdk.ShareRecord(p.Cb("success"), p.Text("fail"), p.Cb("cancel"), "t", {"a", "b"}); },
         {"fail(no support)"}, {"[BaseSdk] ShareRecord 不支持！触发失败回调，title：t  topics：[\"a\",\"b\"]"}},
        {"CreateShortcut", [&](Probe& p) { sdk.CreateShortcut(p.Cb("success"), p.Cb("fail")); }, {"fail"},
         {"[BaseSdk] CreateShortcut 不支持！ 触发失败回调"}},
        {"Pay", [&](Probe&) { sdk.Pay(1, "coins.500", "500 coins", "a pile"); }, {},
         {"[BaseSdk] Pay 未实现！ 模拟购买失败 productId：coins.500 productName：500 coins productDesc：a pile"}},
        {"RestoreCompletedPayInfo", [&](Probe& p) { sdk.RestoreCompletedPayInfo(p.Cb("success"), p.Text("fail")); },
         {"fail(no support in  current app channel)"}, {"[BaseSdk] RestoreCompletedTransactions 不支持! 默认触发失败回调"}},
        {"RequestProductInfo",
         [&](Probe& p) { sdk.RequestProductInfo([&](bool ok, const auto& l) { p.fired.push_back(B::Text(ok) + B::Text(static_cast<int>(l.size()))); }); },
         {"False0"}, {"[BaseSdk] RequestProductInfo 不支持！触发失败回调"}},
        {"RequestSubscribeStates",
         [&](Probe& p) { sdk.RequestSubscribeStates([&](bool ok, const auto&) { p.fired.push_back(B::Text(ok)); }, true); },
         {"False"}, {"[BaseSdk] RequestSubscribeStates 不支持！触发失败回调 requestNew：True"}},
        {"Track", [&](Probe&) { sdk.Track("UI", {{"ui_action", "open"}, {"n", 2}}, Korvo::EventLevel::Level_0); }, {},
         {"[BaseSdk] Track  未实现！ eventName：UI items：{\"ui_action\":\"open\",\"n\":2} level：Level_0"}},
        {"Share", [&](Probe& p) { sdk.Share({{"k", 1}}, p.Cb("success"), [&](int c, const std::string& m) { p.fired.push_back(B::Text(c) + m); }); },
         {"-1不支持分享"}, {"[BaseSdk] Share  不支持！ dictionary：{\"k\":1}"}},
        {"UploadShareTask", [&](Probe& p) { sdk.UploadShareTask("t1", "u1", "", p.Cb("success"), p.Text("fail")); },
         {"fail(not support)"}, {"[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:t1 fromUid:u1,ext: "}},
        {"GetRankData", [&](Probe& p) { sdk.GetRankData({}, nullptr, p.Text("fail")); }, {"fail(no support)"},
         {"[BaseSdk] GetRankData 不支持！ 默认触发失败回调"}},
        {"RequestRemoteConfig", [&](Probe& p) { sdk.RequestRemoteConfig(p.Text("complete")); }, {"complete()"},
         {"[BaseSdk] RequestRemoteConfig  不支持！ 返回空"}},
        // The request runs on the adapter's runner and answers in a later frame.
        {"HttpGet header", [&](Probe& p) { sdk.HttpGet("https://x/info", nullptr, p.Text("fail"), {{"Authorization", "Bearer abc"}, {"X-Empty", ""}}, 5); },
         {},
         {"[BaseSdk] HttpGet url:https://x/info header:{\"Authorization\":\"<set>\",\"X-Empty\":\"<empty>\"}"}},
        {"CloudArchive_Initialize", [&](Probe& p) { sdk.CloudArchive_Initialize(p.Cb("success"), p.Text("fail")); }, {"success"},
         {"[BaseSdk] CloudArchive_Initialize  默认初始化成功！"}},
        {"CloudArchive_GetData", [&](Probe& p) { sdk.CloudArchive_GetData("slot", nullptr, p.Text("fail")); }, {"fail(no support)"},
         {"[BaseSdk] CloudArchive_GetData 不支持！ key:slot 触发失败回调"}},
        {"NavigateToSidebar", [&](Probe& p) { sdk.NavigateToSidebar(p.Cb("success"), p.Text("fail")); }, {"fail(not support)"},
         {"[BaseSdk] NavigateToSidebar 不支持，触发失败回调"}},
        {"SetImRankData", [&](Probe& p) { sdk.SetImRankData({}, [&](bool ok, const std::string& m) { p.fired.push_back(B::Text(ok) + m); }); },
         {"FalseSetImRankData 空实现!"}, {"[BaseSdk] SetImRankData 空实现!"}},
        {"RequestAssetDelivery", [&](Probe& p) { sdk.RequestAssetDelivery("pack", [&](auto& c, auto& d) { p.fired.push_back("[" + c + "|" + d + "]"); }); },
         {"[|]"}, {"[BaseSdk] RequestAssetDelivery 空实现!"}},
        {"GetDeviceInfo", [&](Probe& p) { p.fired.push_back(sdk.GetDeviceInfo().GAID); }, {"dev-1"},
         {"[BaseSdk] GetDeviceInfo GAID默认取SystemInfo.deviceUniqueIdentifier:dev-1"}},
        {"GetSafeArea", [&](Probe&) { sdk.GetSafeArea(); }, {}, {"[BaseSdk] GetSafeArea=(x:0.00, y:0.00, width:1080.00, height:1920.00)"}},
        {"LoginGooglePlayGame",
         [&](Probe& p) { sdk.LoginGooglePlayGame([&](const auto& r) { p.fired.push_back(B::Text(r.code) + " " + r.failMsg); }); },
         {"2000 login no pass"}, {"[BaseSdk] LoginGooglePlayGame 空实现 触发失败回调"}},
        {"SaveSnapshot", [&](Probe& p) { sdk.SaveSnapshot("d", [&](const auto& r) { p.fired.push_back(B::Text(r.code)); }); },
         {"2000"}, {"[BaseSdk] SaveSnapshot 空实现 触发失败回调"}},
        {"LoadTopScores",
         [&](Probe& p) { sdk.LoadTopScores("lb", Korvo::LeaderboardTimeSpan::Daily, Korvo::LeaderboardCollection::Friends, 10, false, [&](const auto&) { p.fired.push_back("result"); }); },
         {}, {"[BaseSdk] LoadTopScores 空实现"}},
        {"PhoneVibrate", [&](Probe&) { sdk.PhoneVibrate("20"); }, {}, {"[BaseSdk] Vibrate 空实现!"}},
        {"GetPatchAdFlag", [&](Probe& p) { p.fired.push_back(B::Text(sdk.GetPatchAdFlag())); }, {"False"},
         {"[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false"}},
    };
    // The rows above only store their lambdas, so setting the identifier here is early enough.
    // GetSDKUserID and GetDeviceInfo both fall back to it, hence "dev-1" in their expectations.
    engine::Device::SetDeviceUniqueIdentifier("dev-1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // Removes the previous row's lines, so each row is compared with its own output alone.
        log.Clear();
        Probe probe;
        // No frame passes between this call and the checks, so the callbacks listed in a row have
        // to fire before the operation returns.
        row.run(probe);
        EXPECT_EQ(probe.fired, row.fired);
        EXPECT_EQ(SdkLines(), row.lines);
    }
}

// The demo adapter stands in for a working SDK: callbacks run inside the call itself, so the
// recorded order is the order of the three calls.
TEST_F(SdkFixture, DemoAdapterSucceedsInitialisationAndLoginAtOnce) {
    KorvoSdk::LOG_MODE = true;
    Korvo::DemoSdk demo;
    std::vector<std::string> fired;
    demo.InitSdk([&] { fired.push_back("init"); }, [&] { fired.push_back("init fail"); });
    demo.LoginGoogle([&](const std::string& uid, const std::string& name) { fired.push_back(uid + "/" + name); },
                     [&] { fired.push_back("google fail"); });
    demo.Login([&] { fired.push_back("login"); }, [&] { fired.push_back("login fail"); });
    // LoginGoogle hands over a fixed user id and name, joined here with a slash. No failure entry
    // may appear in the list.
    EXPECT_EQ(fired, (std::vector<std::string>{"init", "12345353w4/sufjbsjf", "login"}));
    // Both logins write the same line, so it appears twice after the one from InitSdk.
    EXPECT_EQ(SdkLines(), (Lines{"[DEMO_SDK] InitSdk 直接成功", "[DEMO_SDK] Login 直接成功", "[DEMO_SDK] Login 直接成功"}));
}

TEST_F(SdkFixture, BundleListingKeepsEachBundleNameOnce) {
    // The folder is cut off before duplicates are removed, so "aa/Android/a.bundle" and "a.bundle"
    // become one entry. "b.json" is dropped for its extension, and the remaining names keep the
    // order in which they first appear.
    EXPECT_EQ(Korvo::BaseSdk::BundleFileNames({"aa/Android/a.bundle", "a.bundle", "b.json", "x/c.bundle"}),
              (std::vector<std::string>{"a.bundle", "c.bundle"}));

    // Off Android nothing is asked; on Android the host lists its packaged folder.
    struct Host : engine::JavaHost {
        // Holds one entry per activity call, made of the method name and its first argument.
        std::vector<std::string> asked;
        engine::JavaValue CallActivity(const std::string& method, const std::vector<engine::JavaValue>& args) override {
            asked.push_back(method + " " + engine::JavaBridge::AsString(args.at(0)));
            // Answers with a JSON array that has a duplicate and a foreign extension, so the
            // host's list must pass through the same filtering as the direct one above.
            return std::string(R"(["a.bundle","a.bundle","b.json"])");
        }
        // An override the host interface needs here; the listing goes through CallActivity, so an
        // empty value is enough.
        engine::JavaValue CallSingleton(const std::string&, const std::string&, const std::vector<engine::JavaValue>&) override { return {}; }
    };
    auto host = std::make_shared<Host>();
    // The host is in place before the first query, which makes its empty call list below proof
    // that the platform check came first.
    engine::JavaBridge::SetHost(host);
    BareAdapter sdk;
    EXPECT_TRUE(sdk.GetAAAndroidBundleFiles().empty());
    EXPECT_TRUE(host->asked.empty());
    // The same adapter is asked again after the switch, so the platform is looked up per call and
    // the earlier empty result isn't kept.
    engine::Device::SetIsAndroid(true);
    EXPECT_EQ(sdk.GetAAAndroidBundleFiles(), std::vector<std::string>{"a.bundle"});
    // One entry in total: the query made off Android left no trace, and the one on Android asked
    // once for the "aa/Android" folder.
    EXPECT_EQ(host->asked, std::vector<std::string>{"listAssets aa/Android"});
}
