/*
 * Drives KorvoSdk on a channel that has no adapter and fixes what callers get instead. Each
 * operation's result is turned into a short text, either by SdkFormat or by a Probe that notes
 * which callbacks ran, so one string comparison per table row covers return values and callbacks
 * alike. A second test checks the log messages of the outdated flag methods.
 */
#include "sdk/SdkFormat.h"
#include "support/sdk/SdkFixture.h"

using namespace testsupport;
using Korvo::KorvoSdk;

namespace {

// A short text of what an operation answered and which callbacks fired.
struct Probe {
    // Kept in firing order, so a callback that runs twice or out of turn changes the resulting
    // text.
    std::vector<std::string> fired;
    // The callback holds a pointer to this probe, so the probe must stay in place for as long as
    // the callback can run. The name is copied and has no such limit.
    Korvo::Action Cb(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
    // Also records the text that was passed: "complete()" means that the callback ran with an
    // empty text, which differs from not running at all.
    Korvo::TextAction Text(std::string name) {
        return [this, name](const std::string& t) { fired.push_back(name + "(" + t + ")"); };
    }
    // Joins the entries with commas, for example "success,fail(x)". An empty result means that no
    // callback fired.
    std::string Fired() const {
        std::string out;
        for (const auto& f : fired) out += (out.empty() ? "" : ",") + f;
        return out;
    }
};

std::string Vec(const glm::vec2& v) { return Korvo::SdkFormat::Text(v.x) + "x" + Korvo::SdkFormat::Text(v.y); }

}  // namespace

// A bound channel whose adapter class this build lacks: every operation answers neutrally and
// writes nothing to the SDK log.
TEST_F(SdkFixture, WithoutAnAdapterEveryOperationAnswersNeutrally) {
    // The channel is chosen before Sdk() is called, and the check on Adapter() stops the test if
    // one exists, as the rows would then measure that adapter and not the fallbacks.
    SetChannel(Korvo::AppChannel::Huawei_VentoSDK);
    KorvoSdk& sdk = Sdk();
    ASSERT_EQ(sdk.Adapter(), nullptr);
    // Logging is switched on so that the empty log at the end cannot be put down to logging being
    // off.
    KorvoSdk::LOG_MODE = true;
    // A fixed identifier makes the fallback visible: the user ID, SDK UID and device ID rows, and
    // both GAID fields of the device info, all expect this value.
    engine::Device::SetDeviceUniqueIdentifier("device-7");
    // Drops what was logged up to here, so that the final check covers only the operations below.
    log.Clear();

    using B = Korvo::SdkFormat;
    // The run function gets a fresh Probe and returns the text to compare; rows without callbacks
    // ignore the probe.
    struct Row { const char* operation; std::function<std::string(Probe&)> run; std::string expected; };
    // Neutral does not mean the same for each operation. StopRecord answers True although the
    // other flags are False. InitSdk, Login and ShowVideo fire neither callback, so a caller that
    // waits for one gets no answer here. Remote config completes with an empty text, product and
    // subscription requests succeed with empty lists, and customer service fails at once.
    // Callbacks are read right after the call, so only those fired before it returns are seen.
    const Row rows[] = {
        {"GetVideoFlag", [&](Probe&) { return B::Text(sdk.GetVideoFlag()); }, "False"},
        {"GetIntersFlag", [&](Probe&) { return B::Text(sdk.GetIntersFlag()); }, "False"},
        {"GetNativeFlag", [&](Probe&) { return B::Text(sdk.GetNativeFlag()); }, "False"},
        {"HasExit", [&](Probe&) { return B::Text(sdk.HasExit()); }, "False"},
        {"StopRecord", [&](Probe&) { return B::Text(sdk.StopRecord()); }, "True"},
        {"GetRecordDuration", [&](Probe&) { return B::Text(sdk.GetRecordDuration()); }, "0"},
        {"GetChannelName", [&](Probe&) { return B::Text(sdk.GetChannelName()); }, "-1"},
        {"GetNetworkType", [&](Probe&) { return B::Text(sdk.GetNetworkType()); }, "UnKnown"},
        {"GetDeviceType", [&](Probe&) { return B::Text(sdk.GetDeviceType()); }, "UnKnown"},
        {"GetNetWorkCountryIso", [&](Probe&) { return sdk.GetNetWorkCountryIso(); }, ""},
        {"GetSDKUserID", [&](Probe&) { return sdk.GetSDKUserID(); }, "device-7"},
        {"GetSdkUID", [&](Probe&) { return sdk.GetSdkUID(); }, "device-7"},
        {"GetDeviceUniqueID", [&](Probe&) { return sdk.GetDeviceUniqueID(); }, "device-7"},
        {"GetSDKUserPicUrl", [&](Probe&) { return sdk.GetSDKUserPicUrl().value_or("none"); }, "none"},
        {"GetDeviceInfo", [&](Probe&) { auto i = sdk.GetDeviceInfo(); return i.GAID + "/" + i.gaid + "/" + i.country; }, "device-7/device-7/"},
        {"GetMiniGameScreenSize", [&](Probe&) { return Vec(sdk.GetMiniGameScreenSize()); }, "1080x1920"},
        {"GetSafeArea", [&](Probe&) { auto r = sdk.GetSafeArea(); return B::Text(r.x + r.y + r.z + r.w); }, "0"},
        {"GetAssetPath", [&](Probe&) { return sdk.GetAssetPath("pack"); }, ""},
        {"GetCrossList", [&](Probe&) { return B::Text(static_cast<int>(sdk.GetCrossList("t", 3).size())); }, "0"},
        {"GetAndroidAssetsFiles", [&](Probe&) { return B::Text(static_cast<int>(sdk.GetAndroidAssetsFiles("aa").size())); }, "0"},
        {"GetLaunchInfoForFeedDirectPlay", [&](Probe&) { return B::Text(sdk.GetLaunchInfoForFeedDirectPlay().has_value()); }, "False"},
        {"CreateWeChatGameClubButton", [&](Probe&) { return B::Text(sdk.CreateWeChatGameClubButton(0, 0, 1, 1, "") != nullptr); }, "True"},
        {"InitSdk", [&](Probe& p) { sdk.InitSdk(p.Cb("success"), p.Cb("fail")); return p.Fired(); }, ""},
        {"Login", [&](Probe& p) { sdk.Login(p.Cb("success"), p.Cb("fail")); return p.Fired(); }, ""},
        {"ShowVideo", [&](Probe& p) { sdk.ShowVideo("v", p.Cb("success"), p.Cb("fail")); return p.Fired(); }, ""},
        {"ShowRewardInters", [&](Probe& p) { sdk.ShowRewardInters("v", p.Cb("success"), p.Cb("fail")); return p.Fired(); }, ""},
        {"RequestRemoteConfig", [&](Probe& p) { sdk.RequestRemoteConfig(p.Text("complete"), 8.0f); return p.Fired(); }, "complete()"},
        {"RequestProductInfo",
         [&](Probe& p) {
             // Joins the success flag and the list size into one text: "True0" is success with no
             // products.
             sdk.RequestProductInfo([&](bool ok, const std::vector<Korvo::ProductInfo>& l) {
                 p.fired.push_back(B::Text(ok) + B::Text(static_cast<int>(l.size())));
             });
             return p.Fired();
         },
         "True0"},
        {"RequestSubscribeStates",
         [&](Probe& p) {
             sdk.RequestSubscribeStates([&](bool ok, const std::vector<Korvo::SubscribeState>& l) {
                 p.fired.push_back(B::Text(ok) + B::Text(static_cast<int>(l.size())));
             }, true);
             return p.Fired();
         },
         "True0"},
        {"RestoreCompletedPayInfo", [&](Probe& p) { sdk.RestoreCompletedPayInfo(p.Cb("success"), p.Text("fail")); return p.Fired(); }, "fail(no support)"},
        {"OpenCustomerService", [&](Probe& p) { sdk.OpenCustomerService(p.Cb("success"), p.Cb("fail")); return p.Fired(); }, "fail"},
        {"OpenCustomerServiceConversation", [&](Probe& p) { sdk.OpenCustomerServiceConversation(p.Cb("success"), p.Cb("fail")); return p.Fired(); }, "fail"},
        {"CreateShortcut", [&](Probe& p) { sdk.CreateShortcut(p.Cb("success"), p.Cb("fail")); return p.Fired(); }, ""},
        {"UploadShareTask", [&](Probe& p) { sdk.UploadShareTask("t", "u", "", p.Cb("success"), p.Text("fail")); return p.Fired(); }, "fail(not support)"},
        {"GetShareTaskDetail", [&](Probe& p) { sdk.GetShareTaskDetail("t", nullptr, p.Text("fail")); return p.Fired(); }, "fail(not support)"},
        {"GetWeChatGameClubData", [&](Probe& p) { sdk.GetWeChatGameClubData({}, nullptr, p.Text("fail")); return p.Fired(); }, "fail(no support)"},
        {"GetRankData", [&](Probe& p) { sdk.GetRankData({}, nullptr, p.Text("fail")); return p.Fired(); }, ""},
        {"LoginGooglePlayGame", [&](Probe& p) { sdk.LoginGooglePlayGame([&](const auto&) { p.fired.push_back("result"); }); return p.Fired(); }, ""},
        {"CloudArchive_Initialize", [&](Probe& p) { sdk.CloudArchive_Initialize(p.Cb("success"), p.Text("fail")); return p.Fired(); }, ""},
        {"CloudArchive_GetData", [&](Probe& p) { sdk.CloudArchive_GetData("k", [&](const auto&) { p.fired.push_back("data"); }, p.Text("fail")); return p.Fired(); }, ""},
    };
    for (const Row& row : rows) {
        // A new probe for each row keeps the callbacks of one operation out of the next row's
        // text.
        Probe probe;
        EXPECT_EQ(row.run(probe), row.expected) << row.operation;
    }
    // Nothing reaches the SDK log; the calls that fire and return nothing were made as well.
    sdk.Track("UI", "ui_action");
    // These operations return nothing and take no callback, so the log is the only place where the
    // test could notice them.
    sdk.Pay(1, "coins.500", "n", "d");
    sdk.ShowBanner(Korvo::BannerType::Bottom);
    sdk.PhoneVibrate("20");
    sdk.OpenReview();
    // Covers everything since the log was cleared, the table rows included.
    EXPECT_TRUE(SdkLines().empty());
}

// The outdated methods still answer, with False on this channel, and each logs a message naming
// the method to call instead.
TEST_F(SdkFixture, DeprecatedFlagsSayWhatReplacesThem) {
    SetChannel(Korvo::AppChannel::Huawei_VentoSDK);
    EXPECT_FALSE(Sdk().HasVideo());
    EXPECT_FALSE(Sdk().HasInters());
    EXPECT_FALSE(Sdk().HasBigNative());
    EXPECT_TRUE(log.Has("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag"));
    EXPECT_TRUE(log.Has("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag"));
    // This message is punctuated differently from the two above, with a comma and no spaces, so
    // its text has to be matched as it stands and not built from their pattern.
    EXPECT_TRUE(log.Has("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag"));
}
