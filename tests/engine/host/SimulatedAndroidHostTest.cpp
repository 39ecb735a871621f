/*
 * Runs the simulated Android host behind the Java bridge and checks what a game would hear from
 * it. A call goes through the bridge to the host, which either returns a value directly or sends
 * messages that reach the callback object in a later frame. The fixture builds an application with
 * its own data folder, puts a recording component on the callback object and installs a new host
 * for each test. Time moves only when a test steps it, so answer delays can be checked to the
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/host/Device.h"
#include "engine/host/SimulatedAndroidHost.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Stands in for the game's callback object: remembers every message it is sent.
struct Inbox : Component {
    // Method name and text of each message in order of arrival, so comparing the whole list also
    // checks the order and that nothing extra came.
    std::vector<std::pair<std::string, std::string>> got;
    void OnLoginSuc(const std::string& m) { got.emplace_back("OnLoginSuc", m); }
    void OnPaySuc(const std::string& m) { got.emplace_back("OnPaySuc", m); }
    void OnAdResult(const std::string& m) { got.emplace_back("OnAdResult", m); }
    void OnRemoteResult(const std::string& m) { got.emplace_back("OnRemoteResult", m); }
    void OnProductResult(const std::string& m) { got.emplace_back("OnProductResult", m); }
    void OnPadResult(const std::string& m) { got.emplace_back("OnPadResult", m); }
};

// Owns everything one test needs. The host is installed after the application exists, and tearing
// down undoes the static state of the bridge and the device so that the next test starts from the
// defaults.
class SimulatedHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type registry is shared by the whole process while this runs before every test, so
        // the type is registered only the first time.
        if (!TypeRegistry::Instance().Find<Inbox>())
            TypeRegistry::Instance()
            .Register<Inbox>("test::HostInbox")
            .Method("OnLoginSuc", &Inbox::OnLoginSuc)
            .Method("OnPaySuc", &Inbox::OnPaySuc)
            .Method("OnAdResult", &Inbox::OnAdResult)
            .Method("OnRemoteResult", &Inbox::OnRemoteResult)
            .Method("OnProductResult", &Inbox::OnProductResult)
            .Method("OnPadResult", &Inbox::OnPadResult);
        Application::Options options;
        options.dataDir = dataDir;
        app = std::make_unique<Application>(options);
        // Messages find their object by name, so the recorder has to sit on an object with exactly
        // the name the host sends to.
        inbox = &app->GetScene().CreateGameObject(SimulatedAndroidHost::kCallbackObject).AddComponent<Inbox>();
        host = SimulatedAndroidHost::Install();
        // A host keeps no calls until asked; tests that look at past calls rely on this.
        host->KeepCalls(1000);
    }
    void TearDown() override {
        // The application goes before the bridge is cleared, so no frame can run with half of the
        // set-up gone.
        app.reset();
        JavaBridge::SetHost(nullptr);
        // Messages still waiting would otherwise be delivered in the next test's first frame.
        JavaBridge::ClearMessages();
        Device::Reset();
    }
    // Frames of a quarter second: exact in binary.
    void Step(double seconds) { app->StepSeconds(seconds, 0.25); }
    // Text that is not JSON makes the parser throw, which fails the test.
    static nlohmann::json Message(const std::string& text) { return nlohmann::json::parse(text); }

    testsupport::LogCapture log;
    testsupport::TempDir data;
    // Its initializer reads the temporary folder, so it must stay declared after it.
    const fs::path dataDir = data.Path();
    std::unique_ptr<Application> app;
    Inbox* inbox = nullptr;
    std::shared_ptr<SimulatedAndroidHost> host;
};

}  // namespace

TEST_F(SimulatedHostTest, InstallMarksTheDeviceAndAnswersComeAfterTheDelayOfUnscaledTime) {
    EXPECT_TRUE(Device::IsAndroid());
    // Two frames of 0.25 make the half second: nothing may arrive after the first, and the answer
    // is due in the second.
    host->SetAnswerDelay(0.5);
    Time::SetTimeScale(0.0f);  // a paused game still hears the host
    JavaBridge::CallActivity("login");
    Step(0.25);
    EXPECT_TRUE(inbox->got.empty());
    Step(0.25);
    ASSERT_EQ(inbox->got.size(), 1u);
    EXPECT_EQ(inbox->got[0].first, "OnLoginSuc");
    const auto user = Message(inbox->got[0].second);
    EXPECT_FALSE(user["userId"].get<std::string>().empty());
    EXPECT_FALSE(user["username"].get<std::string>().empty());
    // The time scale is static and would stay at zero for later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(SimulatedHostTest, AnswersAsADeviceWould) {
    host->SetAnswerDelay(0.25);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // host reads it.
    std::ofstream(dataDir / "remote_config.json") << R"({"inter_delay":1500})";
    // Only this pack gets a folder; the requests for other names below must be answered with the
    // failure code 5.
    fs::create_directories(SimulatedAndroidHost::PackFolder("pad_level1") / "assets");

    struct Case {
        const char* target;
        std::string method;
        std::vector<JavaValue> args;
        std::vector<std::pair<std::string, std::string>> messages;  // method and text; text "*" is checked below
    };
    // The same path is expected twice: inside the delivery message and as the direct answer of
    // getAssetPath.
    const std::string pack = SimulatedAndroidHost::PackFolder("pad_level1").string();
    const Case cases[] = {
        {"adbridge", "showRewardAd", {std::string("double_coins")},
         {{"OnAdResult", R"({"adType":"reward","eventType":"onAdShow","adId":"double_coins"})"},
          {"OnAdResult", R"({"adType":"reward","eventType":"onAdReward","adId":"double_coins"})"},
          {"OnAdResult", R"({"adType":"reward","eventType":"onAdClose","adId":"double_coins"})"}}},
        {"adbridge", "showInterstitialAd", {std::string("endPanel_inter")},
         {{"OnAdResult", R"({"adType":"inters","eventType":"onAdShow","adId":"endPanel_inter"})"},
          {"OnAdResult", R"({"adType":"inters","eventType":"onAdClose","adId":"endPanel_inter"})"}}},
        {"activity", "reqRemoteConfig", {}, {{"OnRemoteResult", R"({"inter_delay":1500})"}}},
        {"activity", "reqProductInfo", {}, {{"OnProductResult", "true"}}},
        {"activity", "requestAssetDelivery", {std::string("pad_level1")},
         {{"OnPadResult", nlohmann::json{{"code", "4"}, {"data", "{packName=pad_level1, path=" + pack + "}"}}.dump()}}},
        {"activity", "requestAssetDelivery", {std::string("pad_missing")},
         {{"OnPadResult", R"({"code":"5","data":"{packName=pad_missing, errorCode=-2}"})"}}},
        {"activity", "requestAssetDelivery", {std::string("../pad_level1")},
         {{"OnPadResult", R"({"code":"5","data":"{packName=../pad_level1, errorCode=-2}"})"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Each case compares the full list, so messages of the case before must be gone.
        inbox->got.clear();
        if (std::string(c.target) == "adbridge") JavaBridge::CallSingleton(SimulatedAndroidHost::kAdBridgeClass, c.method, c.args);
        else JavaBridge::CallActivity(c.method, c.args);
        // Four frames with a delay of one frame leave time for every message of a case, including
        // the three a reward ad sends one after another.
        Step(1.0);
        EXPECT_EQ(inbox->got, c.messages);
    }

    // Without a fetched configuration the answer is empty.
    fs::remove(dataDir / "remote_config.json");
    // The file was removed while the host was running, so the host has to look for it at each
    // request and not remember its earlier text.
    inbox->got.clear();
    JavaBridge::CallActivity("reqRemoteConfig");
    Step(0.25);
    EXPECT_EQ(inbox->got, (std::vector<std::pair<std::string, std::string>>{{"OnRemoteResult", ""}}));

    // Direct answers.
    for (const char* flag : {"isIntersFlag", "isRewardFlag", "isNativeFlag", "isRewardIntersFlag"})
        EXPECT_TRUE(JavaBridge::AsBool(JavaBridge::CallSingleton(SimulatedAndroidHost::kAdBridgeClass, flag))) << flag;
    // These answers are return values, so no frame is needed before checking them.
    EXPECT_EQ(JavaBridge::AsString(JavaBridge::CallActivity("getAssetPath", {std::string("pad_level1")})), pack);
    // A pack that is not there answers none, which a caller can tell apart from an empty text.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::CallActivity("getAssetPath", {std::string("pad_missing")})));
    EXPECT_EQ(JavaBridge::AsString(JavaBridge::CallActivity("getProductInfo")), "[]");
}

TEST_F(SimulatedHostTest, PurchasesAreAnsweredForTheProductAskedForAndABadRequestFails) {
    JavaBridge::CallActivity("pay", {std::string(R"({"productId":"coins.500","price":6,"currency":"CNY"})")});
    JavaBridge::CallActivity("pay", {std::string("not json")});
    // Well-formed JSON, but an array nested 100000 deep instead of a request. It must get a failed
    // purchase like the malformed text, without exhausting the stack.
    JavaBridge::CallActivity("pay", {std::string(100000, '[') + std::string(100000, ']')});
    Step(0.5);
    // One answer for each call, in the order of the calls: the valid purchase is at 0 and the two
    // bad requests are at 1 and 2.
    ASSERT_EQ(inbox->got.size(), 3u);
    EXPECT_EQ(Message(inbox->got[2].second)["state"], false);
    const auto paid = Message(inbox->got[0].second);
    EXPECT_EQ(paid["state"], true);
    EXPECT_EQ(paid["productId"], "coins.500");
    EXPECT_FALSE(paid["cpOrderId"].get<std::string>().empty());
    EXPECT_EQ(Message(inbox->got[1].second)["state"], false);
}

TEST_F(SimulatedHostTest, KeepsOnlyTheLastCallsItWasAskedToKeep) {
    auto track = [](int n) { JavaBridge::CallActivity("track", {std::string("e"), n}); };
    host->KeepCalls(3);
    for (int n = 0; n < 10; ++n) track(n);
    // Of the calls numbered 0 to 9, the limit of three leaves 7, 8 and 9, oldest first.
    ASSERT_EQ(host->Calls().size(), 3u);
    EXPECT_EQ(std::get<int>(host->Calls().front().args[1]), 7);
    EXPECT_EQ(std::get<int>(host->Calls().back().args[1]), 9);
    // A limit of zero drops the three calls already kept and also keeps the next one out.
    host->KeepCalls(0);
    track(10);
    EXPECT_TRUE(host->Calls().empty());
    // A host nobody asked to keep calls, as the game's own runs have it, keeps none.
    auto fresh = SimulatedAndroidHost::Install();
    JavaBridge::CallActivity("track", {std::string("e"), 11});
    EXPECT_TRUE(fresh->Calls().empty());
}

TEST_F(SimulatedHostTest, ListsPackagedAssetsOnlyInsideTheirFolder) {
    const fs::path assets = dataDir / "packaged";
    fs::create_directories(assets / "aa" / "Android");
    // Written with b before a, while the expected list is sorted by name.
    std::ofstream(assets / "aa" / "Android" / "b.bundle") << "b";
    std::ofstream(assets / "aa" / "Android" / "a.bundle") << "a";
    host->SetPackagedAssetsFolder(assets);
    EXPECT_EQ(JavaBridge::AsString(JavaBridge::CallActivity("listAssets", {std::string("aa/Android")})), R"(["a.bundle","b.bundle"])");
    // A path that climbs out of the assets folder gets the same empty list as a folder that does
    // not exist.
    EXPECT_EQ(JavaBridge::AsString(JavaBridge::CallActivity("listAssets", {std::string("../..")})), "[]");
    EXPECT_EQ(JavaBridge::AsString(JavaBridge::CallActivity("listAssets", {std::string("missing")})), "[]");
}

TEST_F(SimulatedHostTest, ScriptsReplaceAnswersAndTheLogHasOneJsonObjectPerCall) {
    const fs::path logFile = dataDir / "host.jsonl";
    ASSERT_TRUE(host->OpenLog(logFile));
    // A script takes the place of the built-in answer for one target and method. This one returns
    // none and sends its own message with no delay, so the usual generated user never appears.
    host->SetScript("activity", "login", [&](const std::vector<JavaValue>&) {
        host->Send("OnLoginSuc", R"({"userId":"test"})", 0.0);
        return JavaValue{};
    });
    host->SetScript("adbridge", "isRewardFlag", [](const std::vector<JavaValue>&) { return JavaValue{false}; });
    // Moves the clock to 0.5 before the first call, which is the time its log line must carry.
    Step(0.5);
    JavaBridge::CallActivity("login");
    JavaBridge::CallActivity("track", {std::string(R"({"eventName":"Game"})"), 3, std::int64_t{4}, 1.5f, true});
    EXPECT_FALSE(JavaBridge::AsBool(JavaBridge::CallSingleton(SimulatedAndroidHost::kAdBridgeClass, "isRewardFlag")));
    Step(0.25);
    EXPECT_EQ(inbox->got, (std::vector<std::pair<std::string, std::string>>{{"OnLoginSuc", R"({"userId":"test"})"}}));

    std::ifstream in(logFile);
    std::vector<nlohmann::json> lines;
    // The host still has the log open, so each line must have reached the file by now. Parsing
    // line by line also proves that no object spans two lines.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Three calls give three lines; the two answered by scripts are logged like the one that was
    // not.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"t", 0.5}, {"target", "activity"}, {"method", "login"}, {"args", nlohmann::json::array()}}));
    // Each argument keeps its JSON type, and the JSON text passed as a string stays a string with
    // its quotes escaped. 1.5 is exact as a float, so it compares equal.
    EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"(["{\"eventName\":\"Game\"}", 3, 4, 1.5, true])"));
    EXPECT_EQ(lines[2]["target"], "adbridge");
    EXPECT_EQ(lines[2]["method"], "isRewardFlag");
    EXPECT_EQ(host->CallsOf("track").size(), 1u);
}

TEST_F(SimulatedHostTest, AHostErrorIsLoggedAndTheCallAnswersNone) {
    // The return type is spelled out because a body that only throws would be deduced to return
    // void, which does not fit a script.
    host->SetScript("activity", "getDeviceInfo", [](const std::vector<JavaValue>&) -> JavaValue {
        throw std::runtime_error("java.lang.IllegalStateException");
    });
    // Static calls are scripted under the target "static" whatever their class; the class name
    // shows up in the logged error instead.
    host->SetScript("static", "setLogEnabled", [](const std::vector<JavaValue>&) -> JavaValue {
        throw std::runtime_error("java.lang.NoSuchMethodError");
    });
    EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::CallActivity("getDeviceInfo")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::CallStatic("com.example.Activity", "setLogEnabled")));
    // The whole text must match, so the wording and the naming of target and method are part of
    // what is checked.
    const auto logged = [&](const std::string& line) {
        for (const auto& [kind, text] : log.entries)
            if (kind == LogKind::Error && text == line) return true;
        return false;
    };
    EXPECT_TRUE(logged("[JavaBridge] activity.getDeviceInfo failed: java.lang.IllegalStateException"));
    EXPECT_TRUE(logged("[JavaBridge] static com.example.Activity.setLogEnabled failed: java.lang.NoSuchMethodError"));
    // The call is recorded even though its script threw; at() would throw if it were missing.
    EXPECT_EQ(host->CallsOf("setLogEnabled").at(0).target, "static");
}
