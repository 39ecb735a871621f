/*
 * Checks what the SDK facade passes on to a fake adapter: adverts, start-up calls, tracked events
 * and error reports. The fixture opens the game on a fixed channel and registers the error
 * listener, so a logged error travels through the facade and ends up as a "newJsError" event on
 * the adapter. Calling Start() again plays a restart: the prefs survive, while the adapter and its
 * recorded calls are new. Purchase events are checked separately, without the fixture.
 */
#include <stdexcept>

#include "engine/storage/Prefs.h"
#include "foundation/IapEvents.h"
#include "foundation/MySDKManager.h"
#include "foundation/RemoveAdsManager.h"
#include "sdk/AppConfigAsset.h"
#include "support/sdk/SdkFixture.h"

using namespace testsupport;
using engine::LogKind;

namespace {

// One call site, so that the same error text always comes from the same place.
void RaiseError(const std::string& text) { engine::Log::Error(text); }

class MySDKManagerTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // Has to come before Start(), which makes the facade for the channel that uses this
        // adapter.
        RegisterAdapter("Korvo.MovraGoogleSdk");
        Start();
    }
    void TearDown() override {
        // Unregistered first, so errors logged while the fixture shuts down no longer reach the
        // facade.
        MySDKManager::UnregisterErrorListener();
        SdkFixture::TearDown();
    }
    // A (re)start of the game: the facade is made and the error reporter registered.
    void Start() {
        Open();
        SetChannel(Korvo::AppChannel::MovraGoogle);
        Sdk();
        MySDKManager::RegisterErrorListener();
    }
    // Looks up the newest adapter on each call. A reference kept across Start() would point to the
    // earlier one.
    FakeAdapter& Adapter() { return *FakeAdapter::last; }
    // Returns copies, so the reports stay valid after the adapter's list is cleared.
    std::vector<Korvo::KVItems> Reports() {
        std::vector<Korvo::KVItems> reports;
        for (const auto& [name, items] : Adapter().tracked)
            if (name == "newJsError") reports.push_back(items);
        return reports;
    }
};

}  // namespace

TEST_F(MySDKManagerTest, RemovedAdsStopBannerAndInterstitialButNotRewardedVideo) {
    RemoveAdsManager::SetRemoved(true);
    Start();
    EXPECT_TRUE(RemoveAdsManager::IsAdsRemoved());  // saved across the restart
    int rewarded = 0;
    MySDKManager::ShowBanner();
    MySDKManager::ShowInters("endPanel_inter");
    MySDKManager::ShowVideo("game_revive", [&] { ++rewarded; }, nullptr);
    EXPECT_EQ(Adapter().calls, (std::vector<std::string>{"ShowVideo game_revive"}));
    // The fake reports success during the call, so no frames need to pass.
    EXPECT_EQ(rewarded, 1);

    RemoveAdsManager::SetRemoved(false);
    // Restoring adverts stores 0 and keeps the entry; a missing one would read as -1.
    EXPECT_EQ(engine::Prefs().GetInt("IAP_RemoveAds", -1), 0);
    Adapter().calls.clear();
    MySDKManager::ShowBanner();
    MySDKManager::ShowInters("endPanel_inter");
    EXPECT_EQ(Adapter().calls, (std::vector<std::string>{"ShowBanner", "ShowInters endPanel_inter"}));
}

TEST_F(MySDKManagerTest, AdvertsThatAreNotReadyAreSkippedWithoutACallback) {
    Adapter().videoReady = false;
    Adapter().intersReady = false;
    std::vector<std::string> fired;
    MySDKManager::ShowVideo("skill_get", [&] { fired.push_back("success"); }, [&] { fired.push_back("failure"); });
    MySDKManager::ShowInters("endPanel_inter");
    // Neither callback runs, so a caller cannot count on hearing back when a video is not ready.
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(Adapter().calls.empty());
}

TEST_F(MySDKManagerTest, StartUpInitialisesThenLogsIn) {
    MySDKManager::SDKInitialize();
    EXPECT_EQ(Adapter().calls, (std::vector<std::string>{"InitSdk", "Login"}));
    MySDKManager::Track("UI", "ui_action");
    MySDKManager::Track("IAP", Korvo::KVItems{{"iap_action", "success"}, {"iap_id", "coins.500"}});
    ASSERT_EQ(Adapter().tracked.size(), 2u);
    // An event given by name alone is sent as one item with that name and the value 1.
    EXPECT_EQ(Adapter().tracked[0].second.ToJson(), R"({"ui_action":1})");
    EXPECT_EQ(Adapter().tracked[1].second.ToJson(), R"({"iap_action":"success","iap_id":"coins.500"})");
}

TEST_F(MySDKManagerTest, AnErrorIsReportedOncePerAppVersion) {
    RaiseError("[LevelManager] 关卡模板加载失败");
    // Same text from the same place in the code, so it counts as the same error and adds no second
    // report.
    RaiseError("[LevelManager] 关卡模板加载失败");
    engine::Log::Warning("[LevelManager] only a warning");
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].Find("error") ? Korvo::KVValueText(*Reports()[0].Find("error")) : "", "[LevelManager] 关卡模板加载失败");

    Start();  // same version: already reported in an earlier run
    RaiseError("[LevelManager] 关卡模板加载失败");
    // The new adapter has no events, and the mark saved by the earlier run stops the error from
    // being sent again.
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(engine::Prefs().GetString(MySDKManager::LAST_ERROR_CLEANUP_VERSION_KEY), "1.0.0");

    // Changed before the restart, because registering the listener is what stores the current
    // version. Under the new version the same error may be reported once more.
    Korvo::AppConfigAsset::Instance().VERSION = "1.0.1";
    Start();
    EXPECT_EQ(engine::Prefs().GetString(MySDKManager::LAST_ERROR_CLEANUP_VERSION_KEY), "1.0.1");
    RaiseError("[LevelManager] 关卡模板加载失败");
    RaiseError("[LevelManager] 关卡模板加载失败");
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(MySDKManagerTest, AtMostTenErrorsAreHandledInFiveSeconds) {
    RaiseError("EGL_BAD_SURFACE: lost the window");  // never reported, but counted
    for (int i = 1; i <= 10; ++i) RaiseError("error " + std::to_string(i));
    // The limit of ten counts handled errors, not reports. The EGL error takes one place and
    // errors 1 to 9 the rest, so error 10 is dropped.
    EXPECT_EQ(Reports().size(), 9u);
    StepSeconds(4.75);
    RaiseError("error 10");
    EXPECT_EQ(Reports().size(), 9u);
    StepSeconds(0.5);  // a new window began more than five seconds after the first
    RaiseError("error 10");
    // 4.75 + 0.5 = 5.25 s have passed, so a new window is open. Error 10 was dropped earlier
    // without being marked as reported, so it can still be sent now.
    EXPECT_EQ(Reports().size(), 10u);
    for (const auto& report : Reports()) EXPECT_EQ(Korvo::KVValueText(*report.Find("error")).find("EGL"), std::string::npos);
}

TEST_F(MySDKManagerTest, TheReportNamesTheFileAndLineFromTheStack) {
    struct Case { const char* message; const char* stack; LogKind kind; const char* file; const char* line; const char* msg; };
    const Case cases[] = {
        {"e1", "Tarrowin.Foo.Bar () (at Assets/Scripts/Foo.cs:42)", LogKind::Error, "Assets/Scripts/Foo.cs", "42", nullptr},
        {"e2", "Lambda () (at <a1b2c3>:0)\n  Real.Method () (at Assets/B.cs:7)\n", LogKind::Exception, "Assets/B.cs", "7", nullptr},
        {"e3", "Foo.Bar (int x) (at <a1b2c3>:0)", LogKind::Error, "Foo.Bar", "0", nullptr},
        {"e4", "void Tarrowin::Hero::Land() (at /src/game/characters/Hero.cpp:118)", LogKind::Error,
         "/src/game/characters/Hero.cpp", "118", nullptr},
        {"[GameStateManager] 胜利面板未找到！", "", LogKind::Error, "GameStateManager", "0", "Error"},
        {"boom", "", LogKind::Exception, "unknown", "0", "Exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Adapter().tracked.clear();
        // Called directly so that each case can supply its own stack text. The six cases stay
        // below the limit of ten errors per window.
        MySDKManager::OnLogMessageReceived(c.message, c.stack, c.kind);
        ASSERT_EQ(Reports().size(), 1u);
        const Korvo::KVItems r = Reports()[0];
        // The msg item carries the stack, or the name of the log kind when the stack is empty.
        EXPECT_EQ(r.ToJson(), Korvo::KVItems({{"file", c.file}, {"line", c.line}, {"error", c.message},
                                              {"msg", c.msg ? c.msg : c.stack}}).ToJson());
        // The saved mark joins version, file, line and message hash. For e1 it begins with
        // "JsErr_1.0.0_Assets/Scripts/Foo.cs_42_".
        const std::string key = "JsErr_1.0.0_" + std::string(c.file) + "_" + c.line + "_" +
                                std::to_string(MySDKManager::MessageHash(c.message));
        EXPECT_EQ(engine::Prefs().GetInt(key), 1);
    }
}

TEST_F(MySDKManagerTest, TheReportedFileIsRelativeToTheSourceTree) {
    // Logged right here and not through RaiseError, though both would name this same source file.
    engine::Log::Error("where was this raised");
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Korvo::KVValueText(*Reports()[0].Find("file")), "tests/game/foundation/MySDKManagerTest.cpp");
}

TEST(IapEvents, AThrowingHandlerIsDroppedWithThoseAfterIt) {
    std::vector<int> ran;
    auto a = IapEvents::OnIapPurchased.SubscribeScoped([&] { ran.push_back(1); });
    auto b = IapEvents::OnIapPurchased.SubscribeScoped([&] { throw std::runtime_error("handler failed"); });
    auto c = IapEvents::OnIapPurchased.SubscribeScoped([&] { ran.push_back(3); });
    // Handlers run in the order they subscribed. The exception from the second ends the round
    // before the third and does not reach the caller.
    EXPECT_NO_THROW(IapEvents::NotifyPurchased());
    EXPECT_EQ(ran, std::vector<int>{1});
}
