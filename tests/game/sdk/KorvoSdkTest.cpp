/*
 * Tests the SDK facade: how it starts, which adapter it builds for a channel, and what it does
 * itself before or after calling that adapter. A test picks the channel, may register a fake
 * adapter under the class name bound to it, and then calls Sdk(), which runs the start-up on first
 * use. Registrations therefore have to come before that call, and Open() gives a new start. Later
 * tests read what reached FakeAdapter::last, or trigger the answers it holds back.
 */
#include <fstream>
#include <optional>

#include "engine/core/Scene.h"
#include "sdk/BaskSdkListener.h"
#include "sdk/DemoSdk.h"
#include "sdk/LocalHostCloudArchiveServer.h"
#include "sdk/MovraGoogleSdk.h"
#include "support/sdk/SdkFixture.h"
#include "support/sdk/TestPayResult.h"

using namespace testsupport;
using Korvo::AppChannel;
using Korvo::KorvoSdk;

TEST_F(SdkFixture, FirstUseMakesOneFacadeObjectAndStartsOnce) {
    SetChannel(AppChannel::MovraGoogle);
    // The channel has to be set by now, because the first Instance() call performs the start-up
    // and logs the channel. The single log line checked below shows that the second call did not
    // start again.
    KorvoSdk* first = KorvoSdk::Instance();
    KorvoSdk* second = KorvoSdk::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(&first->GetGameObject(), app->GetScene().Find("KorvoSdk"));
    EXPECT_TRUE(first->GetGameObject().PersistsAcrossScenes());
    EXPECT_EQ(log.CountContaining("[KorvoSdk] Channel:MovraGoogle"), 1);
}

TEST_F(SdkFixture, ChannelBindingChoosesTheAdapter) {
    enum class Adapter { None, Demo, Fake, Google };
    // One start-up with the outcome to expect; buildLine and error are left empty where the row
    // expects no such line or does not check for one.
    struct Case {
        AppChannel channel;
        bool receivers;
        const char* registeredClass;  // the bound class this build contains, if any
        Adapter adapter;
        bool localCloud;
        std::optional<std::string> buildLine;
        std::optional<std::string> error;
    };
    // MovraGoogle's adapter is available without registering anything. Google has no class bound
    // to it and falls back to the demo adapter with an error. Huawei_VentoSDK is bound to a class
    // that is absent until the fourth row registers a fake for it, so the third row logs an empty
    // class name and gets no adapter. In the last row the local archive is still present, so its
    // set-up does not depend on the adapter being built.
    const Case cases[] = {
        {AppChannel::MovraGoogle, true, nullptr, Adapter::Google, true, "[KORVO_ENGINE_TOOL] 构建sdk实例 MovraGoogleSdk",
         std::nullopt},
        {AppChannel::Google, true, nullptr, Adapter::Demo, true, std::nullopt,
         "未绑定SDK Class Channel:Google 采用默认实现：DemoSdk"},
        {AppChannel::Huawei_VentoSDK, true, nullptr, Adapter::None, false, "[KORVO_ENGINE_TOOL] 构建sdk实例 ", std::nullopt},
        {AppChannel::Huawei_VentoSDK, true, "Korvo.HuaweiVentoSDK", Adapter::Fake, false,
         "[KORVO_ENGINE_TOOL] 构建sdk实例 HuaweiVentoSDK", std::nullopt},
        // Without its purchase receiver the start-up stops before any adapter is built.
        {AppChannel::MovraGoogle, false, "Korvo.MovraGoogleSdk", Adapter::None, true, std::nullopt,
         "Korvo.KorvoSdkPayResult 不可转为 IOnPayResult,请检查是否引入Korvo.KorvoSdkPayResult"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Korvo::ToString(c.channel) + (c.registeredClass ? std::string(" with ") + c.registeredClass : ""));
        auto& registry = Korvo::KorvoClassRegistry::Instance();
        // The registry is a singleton, so what a row takes out or adds is reversed at the end of
        // the loop body; otherwise the next row would start with the wrong classes.
        if (!c.receivers) registry.Unregister(KorvoSdk::PAY_RESULT_CLASS_NAME);
        if (c.registeredClass) RegisterAdapter(c.registeredClass);
        Open();
        // Drops lines from the rows before, which could satisfy this row's checks or spoil its
        // count of build lines.
        log.Clear();
        SetChannel(c.channel);

        KorvoSdk& sdk = Sdk();
        Korvo::BaseSdk* adapter = sdk.Adapter();
        switch (c.adapter) {
            case Adapter::None: EXPECT_EQ(adapter, nullptr); break;
            case Adapter::Demo: EXPECT_NE(dynamic_cast<Korvo::DemoSdk*>(adapter), nullptr); break;
            case Adapter::Google: EXPECT_NE(dynamic_cast<Korvo::MovraGoogleSdk*>(adapter), nullptr); break;
            case Adapter::Fake: {
                auto* fake = dynamic_cast<FakeAdapter*>(adapter);
                ASSERT_NE(fake, nullptr);
                // The adapter must be created exactly once, and its listener must hold the
                // receiver registered for purchases, here TestPayResult.
                EXPECT_EQ(fake->created, 1);
                ASSERT_NE(fake->SdkListener(), nullptr);
                EXPECT_NE(dynamic_cast<TestPayResult*>(fake->SdkListener()->PayReceiver()), nullptr);
                break;
            }
        }
        // The archive server's scene object and the facade's flag must agree, so both are compared
        // with the same expectation.
        EXPECT_EQ(app->GetScene().Find(Korvo::LocalHostCloudArchiveServer::kObjectName) != nullptr, c.localCloud);
        EXPECT_EQ(sdk.UseLocalHostCloudArchiveServer(), c.localCloud);
        if (c.buildLine) {
            EXPECT_TRUE(log.Has(*c.buildLine));
        } else {
            // The fallback to the demo adapter and the stopped start-up must not write a build
            // line at all.
            EXPECT_EQ(log.CountContaining("构建sdk实例"), 0);
        }
        if (c.error) {
            EXPECT_TRUE(log.HasError(*c.error));
        }

        if (!c.receivers) RegisterReceivers();
        if (c.registeredClass) registry.Unregister(c.registeredClass);
    }
}

TEST_F(SdkFixture, VersionCodeJoinsVersionDateChannelAndBuildType) {
    struct Case { AppChannel channel; Korvo::BuildType type; const char* code; };
    // The text is version.date_channel_type, as in 1.0.0 . 230830 _ g2 _ release. A channel
    // without a short name of its own appears as "unknown".
    const Case cases[] = {
        {AppChannel::MovraGoogle, Korvo::BuildType::Release, "1.0.0.230830_g2_release"},
        {AppChannel::Google, Korvo::BuildType::Release, "1.0.0.230830_unknown_release"},
        {AppChannel::Huawei_VentoSDK, Korvo::BuildType::RC, "1.0.0.230830_h_rc"},
    };
    for (const Case& c : cases) {
        // The application is not reopened between rows, so the code must be put together from the
        // current configuration on each call and not remembered from the first.
        SetChannel(c.channel);
        Korvo::AppConfigAsset::Instance().BUILD_TYPE = c.type;
        EXPECT_EQ(Sdk().GetVersionCode(), c.code);
    }
}

TEST_F(SdkFixture, DebugMarkerSwitchesTheLogOnOnlyOnAndroid) {
    // The file is empty: its presence alone switches the log on. It has to exist before Open() and
    // Sdk(), since it is looked for during start-up.
    std::ofstream(dataDir / "korvosdk_debug.bin") << "";
    for (bool android : {false, true}) {
        SCOPED_TRACE(android ? "Android" : "desktop");
        // LOG_MODE is static, so each pass has to begin with it off for the result to say anything
        // about that platform.
        KorvoSdk::LOG_MODE = false;
        engine::Device::SetIsAndroid(android);
        Open();
        SetChannel(AppChannel::MovraGoogle);
        Sdk();
        EXPECT_EQ(KorvoSdk::LOG_MODE, android);
    }
    EXPECT_TRUE(log.Has("发现korvosdk_debug.bin or korvosdk_debug.txt 开启动态调试模式"));
}

TEST_F(SdkFixture, DelayedCallbacksRunOnScaledTime) {
    SetChannel(AppChannel::MovraGoogle);
    KorvoSdk::LOG_MODE = true;
    int fired = 0;
    Sdk().StartDelayedCallback(1.0f, [&] { ++fired; });
    // A null callback is reported at once and nothing is scheduled.
    Sdk().StartDelayedCallback(1.0f, nullptr);
    EXPECT_TRUE(log.Has("[KORVO_ENGINE] Callback is null. No action will be executed."));
    // The scale changes after the wait has begun and still applies to it. At 0.5, 1.75 s of frames
    // count as 0.875 s, short of the 1 s delay; another 0.25 s brings it to exactly 1.
    engine::Time::SetTimeScale(0.5f);
    StepSeconds(1.75);
    EXPECT_EQ(fired, 0);
    StepSeconds(0.25);
    EXPECT_EQ(fired, 1);
    // The time scale is global state and would otherwise slow whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SdkFixture, RemoteConfigAnswersOnceWhicheverComesFirst) {
    SetChannel(AppChannel::MovraGoogle);
    // Replaces the channel's adapter with the fake, which stores the remote-config callback
    // instead of answering, so that the test decides when the answer comes.
    RegisterAdapter("Korvo.MovraGoogleSdk");
    Open();
    std::vector<std::string> answers;
    auto record = [&](const std::string& text) { answers.push_back(text); };

    // The adapter answers after 2 s: that answer, once; the time-out later finds nothing.
    Sdk().RequestRemoteConfig(record, 8.0f);
    StepSeconds(2.0);
    ASSERT_TRUE(FakeAdapter::last->pendingRemoteConfig);
    FakeAdapter::last->pendingRemoteConfig("{\"inter_delay\":1500}");
    // That makes 12 s since the request, well past the 8 s limit, and still just one answer.
    StepSeconds(10.0);
    EXPECT_EQ(answers, std::vector<std::string>{"{\"inter_delay\":1500}"});

    // No answer: empty text at 8 s of scaled time, and a time scale of 0 holds the wait.
    answers.clear();
    Sdk().RequestRemoteConfig(record, 8.0f);
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(20.0);
    EXPECT_TRUE(answers.empty());
    engine::Time::SetTimeScale(1.0f);
    // The 20 s spent at scale 0 count for nothing, so 7.75 s is still too early and the next
    // quarter second reaches the limit.
    StepSeconds(7.75);
    EXPECT_TRUE(answers.empty());
    StepSeconds(0.25);
    EXPECT_EQ(answers, std::vector<std::string>{""});
    // The request was already settled by the time-out, so the adapter's late answer has to be
    // dropped.
    FakeAdapter::last->pendingRemoteConfig("late");
    EXPECT_EQ(answers, std::vector<std::string>{""});
}

TEST_F(SdkFixture, AnalyticsRecordsAreBuiltBeforeTheyReachTheAdapter) {
    SetChannel(AppChannel::MovraGoogle);
    RegisterAdapter("Korvo.MovraGoogleSdk");
    Open();
    KorvoSdk::LOG_MODE = true;
    Sdk().Track("UI", "ui_action");
    // The list alternates keys and values. "a",1 is kept, the pair with the empty key is dropped,
    // and so is the final "b", which has no value. The Track call above gives no value, and its
    // record gets 1.
    Sdk().DoEventMultiple("E", std::vector<Korvo::KVValue>{"a", 1, "", 2, "b"});
    Sdk().DotEvent("D", "level", 3, Korvo::EventLevel::Level_0);
    ASSERT_EQ(FakeAdapter::last->tracked.size(), 3u);
    EXPECT_EQ(FakeAdapter::last->tracked[0].second.ToJson(), R"({"ui_action":1})");
    EXPECT_EQ(FakeAdapter::last->tracked[1].second.ToJson(), R"({"a":1})");
    EXPECT_EQ(FakeAdapter::last->tracked[2].second.ToJson(), R"({"level":3})");

    // While the static switch is off, the property is dropped with a log line. It is turned on
    // again both to show that the same call then arrives and to leave the default for other tests.
    KorvoSdk::UserPropertyIsEnable = false;
    Sdk().TrackUserProperty("score", 5);
    EXPECT_TRUE(FakeAdapter::last->userProperties.empty());
    EXPECT_TRUE(log.Has("[KORVO_ENGINE] [KorvoSdk] 用户属性开关已关闭，略过上报"));
    KorvoSdk::UserPropertyIsEnable = true;
    Sdk().TrackUserProperty("score", 5);
    ASSERT_EQ(FakeAdapter::last->userProperties.size(), 1u);
    EXPECT_EQ(FakeAdapter::last->userProperties[0].ToJson(), R"({"score":5})");
}

TEST_F(SdkFixture, VideoAndInterstitialCallbacksAreKeptForAdaptersThatReportBack) {
    SetChannel(AppChannel::Huawei_VentoSDK);  // no adapter in this build: the facade keeps the callbacks alone
    std::vector<std::string> seen;
    auto token = KorvoSdk::OnVideoRewardSuccessEvent.SubscribeScoped([&] { seen.push_back("event"); });
    // Both callbacks belong to one request. A true result runs success and then the shared event.
    // The fail callback is still kept at that point, so the false result runs it, and the event is
    // not raised a second time.
    Sdk().ShowVideo("double_coins", [&] { seen.push_back("success"); }, [&] { seen.push_back("fail"); });
    Sdk().OnRewardVideoCallBack(true);
    Sdk().OnRewardVideoCallBack(false);
    Sdk().ShowInters("endPanel_inter", [&] { seen.push_back("close"); });
    // Code 1 leaves the close callback alone; code 0 runs it.
    Sdk().OnExtraCallBack(1, "");
    Sdk().OnExtraCallBack(0, "");
    EXPECT_EQ(seen, (std::vector<std::string>{"success", "event", "fail", "close"}));
}

TEST_F(SdkFixture, GameClubLookupsPickTheirDataType) {
    // Answers within the call with whatever the test put in data; an empty optional plays the part
    // of a null reply, which differs from a list without a match.
    struct ClubAdapter : FakeAdapter {
        std::optional<std::vector<Korvo::GameClubDataByType>> data;
        void GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>&,
                                   Korvo::ResultAction<std::optional<std::vector<Korvo::GameClubDataByType>>> success,
                                   Korvo::TextAction) override {
            success(data);
        }
    };
    SetChannel(AppChannel::Huawei_VentoSDK);
    Korvo::KorvoClassRegistry::Instance().Register<ClubAdapter>("Korvo.HuaweiVentoSDK");
    registeredAdapters.push_back("Korvo.HuaweiVentoSDK");
    Open();
    SetChannel(AppChannel::Huawei_VentoSDK);
    auto* club = dynamic_cast<ClubAdapter*>(Sdk().Adapter());
    ASSERT_NE(club, nullptr);
    std::vector<std::string> seen;
    auto success = [&](std::int64_t v) { seen.push_back(std::to_string(v)); };
    auto fail = [&](const std::string& m) { seen.push_back(m); };
    // Each entry is a data type and its value. The join-time lookup picks type 1 and the like
    // count type 4. The publish count finds no entry of its type, so it fails with its own
    // message, not the one for a null reply.
    club->data = std::vector<Korvo::GameClubDataByType>{{1, 1711595137}, {4, 100}};
    Sdk().GetWeChatGameClubDataJoinTime(success, fail);
    Sdk().GetWeChatGameClubDataPostLikeNumber(success, fail);
    Sdk().GetWeChatGameClubDataPostPublishNumber(success, fail);
    club->data.reset();
    Sdk().GetWeChatGameClubDataJoinTime(success, fail);
    EXPECT_EQ(seen, (std::vector<std::string>{"1711595137", "100", "找不到匹配数据", "返回数据为null"}));
}
