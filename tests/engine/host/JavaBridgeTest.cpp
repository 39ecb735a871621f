/*
 * Checks both directions of the bridge between the engine and a Java host, and the device defaults
 * beside it. Calls towards Java answer at once, with none when no host is set. Messages from Java
 * may come from another thread, so they queue until a frame hands them to the named object on the
 * main thread. The bridge and the device are static state, so these tests put them back when they
 * finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/host/Device.h"
#include "engine/host/JavaBridge.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

// Keeps the thread of each delivery next to its text, so a test can tell where the handler ran as
// well as what it got.
struct Receiver : Component {
    std::vector<std::string> got;
    std::vector<std::thread::id> threads;
    void OnLoginSuc(const std::string& message) {
        got.push_back(message);
        threads.push_back(std::this_thread::get_id());
    }
};

// The log kept quiet, and the bridge left without a host and messages.
struct Quiet : testsupport::LogCapture {
    // The tests declare this object first, so it is destroyed last: the bridge is emptied after
    // the application is gone, even when an assertion ends the test early.
    ~Quiet() {
        JavaBridge::SetHost(nullptr);
        JavaBridge::ClearMessages();
    }
};

}  // namespace

TEST(JavaBridge, WithoutAHostCallsAnswerNoneAndTheLogSaysSoOnce) {
    Quiet log;
    JavaBridge::SetHost(nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::CallActivity("login")));
    JavaBridge::CallSingleton("com.movra.AdBridge", "showRewardAd", {std::string("double_coins"), 3, std::int64_t{4}, 1.5f, true});
    int warnings = 0;
    // Each entry adds 1 or 0. Two calls were made without a host, yet the sum must be 1.
    for (const auto& [kind, text] : log.entries) warnings += kind == LogKind::Warning && text.find("no Android host") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(JavaBridge::AsInt(JavaValue{std::string("7")}, -1), -1);  // a text is not an int
    // The other way round, an int is accepted where a 64-bit number is asked for.
    EXPECT_EQ(JavaBridge::AsLong(JavaValue{7}), 7);
}

TEST(JavaBridge, HostMessagesWaitForTheFrameAndReachTheNamedObjectOnTheMainThread) {
    Quiet log;
    TypeRegistry::Instance().Register<Receiver>("test::BridgeReceiver").Method("OnLoginSuc", &Receiver::OnLoginSuc);
    testsupport::TestApplication app;
    auto& receiver = app.GetScene().CreateGameObject("(unsdk_callback)").AddComponent<Receiver>();

    std::thread host([] {
        JavaBridge::SendMessage("(unsdk_callback)", "OnLoginSuc", R"({"userId":"u1"})");
        JavaBridge::SendMessage("nobody", "OnLoginSuc", "{}");
        JavaBridge::SendMessage("(unsdk_callback)", "OnPaySuc", "{}");
        JavaBridge::SendMessage("(unsdk_callback)", "OnLoginSuc", "second");
    });
    // Joining first makes the count certain: all four messages are queued, and no frame has run to
    // deliver them.
    host.join();
    EXPECT_TRUE(receiver.got.empty());
    // The two messages that cannot be delivered count as well, since the target and method are
    // looked up only at delivery.
    EXPECT_EQ(JavaBridge::PendingMessageCount(), 4u);

    app.Step(1.0 / 60);
    EXPECT_EQ(receiver.got, (std::vector<std::string>{R"({"userId":"u1"})", "second"}));
    // The test steps the application itself, so its own thread is the main thread here, not the
    // one that sent the messages.
    EXPECT_EQ(receiver.threads.front(), std::this_thread::get_id());
    int errors = 0;
    for (const auto& [kind, text] : log.entries) errors += kind == LogKind::Error;
    EXPECT_EQ(errors, 2);  // the missing object and the method nobody has
}

TEST(Device, DefaultsArePortraitDesktopAndTheDataFolderIsTheApplications) {
    Device::Reset();
    EXPECT_FALSE(Device::IsAndroid());
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::SafeArea(), glm::vec4(0, 0, 1080, 1920));
    Device::SetScreenSize(720, 1280);
    // The safe area follows the new screen size without being set itself.
    EXPECT_EQ(Device::SafeArea(), glm::vec4(0, 0, 720, 1280));
    const testsupport::TempDir folder;
    Application::Options options;
    options.dataDir = folder.Path() / "data";
    {
        Application app(options);
        EXPECT_EQ(Device::PersistentDataPath(), options.dataDir);
    }
    Device::Reset();
}
