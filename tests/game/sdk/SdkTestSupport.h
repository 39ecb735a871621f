/*
 * Common ground for the SDK tests: a log recorder, empty result receivers, a fake adapter and a
 * fixture that starts the application round them. SetUp puts shared settings to known values,
 * registers the classes, then opens the application on a temporary folder. A test picks a channel,
 * registers the fake under the class name that channel uses, and afterwards reads what reached the
 * fake or the log. Registries, configuration and device state are shared by the whole process, so
 * TearDown undoes them for the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/host/Device.h"
#include "engine/host/JavaBridge.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "sdk/AppConfigAsset.h"
#include "sdk/BaseSdk.h"
#include "sdk/IOnGiftResult.h"
#include "sdk/KorvoClassRegistry.h"
#include "sdk/KorvoSdk.h"
#include "sdk/PayResultListener.h"
#include "sdk/SdkClasses.h"
#include "sdk/SdkTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace sdktest {

// Every log entry of a test, with stderr kept quiet.
struct LogCapture {
    // In the order they were logged, whatever their kind.
    std::vector<std::pair<engine::LogKind, std::string>> entries;
    int id = 0;
    // The listener holds a pointer to this object, so a capture has to stay where it was built; a
    // copy would not receive entries.
    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        id = engine::Log::AddListener(
            [this](const std::string& text, const std::string&, engine::LogKind kind) { entries.emplace_back(kind, text); });
    }
    // The listener goes before the entries it writes to are destroyed. Echo is switched on
    // whatever it was before the capture.
    ~LogCapture() {
        engine::Log::RemoveListener(id);
        engine::Log::SetEchoToStderr(true);
    }
    // Matches the whole text of an entry; CountContaining is the one for parts.
    bool Has(const std::string& text) const {
        return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.second == text; });
    }
    bool HasError(const std::string& text) const {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const auto& e) { return e.first == engine::LogKind::Error && e.second == text; });
    }
    // Counts entries, not occurrences: an entry holding the part twice adds one.
    int CountContaining(const std::string& part) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const auto& e) { return e.second.find(part) != std::string::npos; }));
    }
    // The SDK log lines, without their "[KORVO_ENGINE] " prefix.
    std::vector<std::string> SdkLines() const {
        // rfind with position 0 matches only at the start of the text, and the prefix is 15
        // characters long, which is where substr begins.
        std::vector<std::string> lines;
        for (const auto& [kind, text] : entries)
            if (text.rfind("[KORVO_ENGINE] ", 0) == 0) lines.push_back(text.substr(15));
        return lines;
    }
    void Clear() { entries.clear(); }
};

// Does nothing with a result. The using line keeps any other OnPayResult overloads of the base
// visible, which the override alone would hide.
struct TestPayResult : Korvo::PayResultListener {
    using Korvo::PayResultListener::OnPayResult;
    void OnPayResult(const Korvo::PayResult&) override {}
};
struct TestGiftResult : Korvo::IOnGiftResult {
    void OnGiftResult(bool, int, const std::string&) override {}
};

// An adapter that remembers what reached it and answers as a test tells it to.
struct FakeAdapter : Korvo::BaseSdk {
    // Registration passes only the type, so a test holds no instance itself and finds the newest
    // one here.
    static inline FakeAdapter* last = nullptr;
    FakeAdapter() { last = this; }
    // If a second adapter is built before the first dies, last already points to the second and
    // must stay.
    ~FakeAdapter() override {
        if (last == this) last = nullptr;
    }

    int created = 0;
    // The answer HasVideo gives. ShowVideo does not look at it and succeeds either way.
    bool videoReady = true;
    bool intersReady = true;
    // Calls in order, with the scene or key after a space, as in "ShowVideo " plus the scene.
    // OnCreate, the ready questions, tracking and remote config requests are not listed here.
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, Korvo::KVItems>> tracked;
    std::vector<Korvo::KVItems> userProperties;
    // Holds the latest remote config request unanswered until the test calls it, so the test
    // chooses when and with what text it completes. A further request replaces it.
    Korvo::TextAction pendingRemoteConfig;

    void OnCreate() override { ++created; }
    // Success is called before InitSdk returns, and the failure action is never used. Login and
    // ShowVideo answer the same way.
    void InitSdk(Korvo::Action success, Korvo::Action) override {
        calls.push_back("InitSdk");
        if (success) success();
    }
    void Login(Korvo::Action success, Korvo::Action) override {
        calls.push_back("Login");
        if (success) success();
    }
    bool HasVideo() override { return videoReady; }
    bool HasInters() override { return intersReady; }
    void ShowVideo(const std::string& scene, Korvo::Action success, Korvo::Action) override {
        calls.push_back("ShowVideo " + scene);
        if (success) success();
    }
    // Only records the scene: the action passed in is never called.
    void ShowInters(const std::string& scene, Korvo::Action) override { calls.push_back("ShowInters " + scene); }
    void ShowBanner(Korvo::BannerType) override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void Track(const std::string& eventName, const Korvo::KVItems& items, Korvo::EventLevel) override {
        tracked.emplace_back(eventName, items);
    }
    void TrackUserProperty(const Korvo::KVItems& items) override { userProperties.push_back(items); }
    void RequestRemoteConfig(Korvo::TextAction complete) override { pendingRemoteConfig = std::move(complete); }
    void CloudArchive_GetData(const std::string& key, Korvo::ResultAction<Korvo::CloudArchiveGetDateResult>,
                              Korvo::TextAction) override {
        // Neither action is called, so the request stays unanswered.
        calls.push_back("CloudArchive_GetData " + key);
    }
};

// A running application on a fresh data folder, with the SDK configured for `channel`. The
// build's SDK classes are registered, the result receivers as test stand-ins unless a test
// registers the real ones.
class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's, so it needs a writable array and not a
        // literal.
        char pattern[] = "/tmp/tarrowin-sdk-XXXXXX";
        dataDir = mkdtemp(pattern);
        Korvo::AppConfigAsset::Reload();
        Korvo::KorvoSdk::LOG_MODE = false;
        Korvo::KorvoSdk::UserPropertyIsEnable = true;
        Korvo::RegisterSdkTypes(engine::TypeRegistry::Instance());
        Korvo::RegisterSdkClasses(Korvo::KorvoClassRegistry::Instance());
        RegisterReceivers();
        Open();
    }
    void TearDown() override {
        // The application goes first, while its classes, Java host and data folder are still in
        // place.
        app.reset();
        auto& registry = Korvo::KorvoClassRegistry::Instance();
        for (const char* name : {Korvo::KorvoSdk::PAY_RESULT_CLASS_NAME, Korvo::KorvoSdk::GIFT_RESULT_CLASS_NAME,
                                 "Korvo.MovraGoogleSdk"})
            registry.Unregister(name);
        // Only names that went through RegisterAdapter are known here; a class a test registers
        // directly under another name stays.
        for (const auto& name : registeredAdapters) registry.Unregister(name);
        Korvo::AppConfigAsset::Reload();
        Korvo::KorvoSdk::LOG_MODE = false;
        Korvo::KorvoSdk::UserPropertyIsEnable = true;
        engine::Device::Reset();
        engine::JavaBridge::SetHost(nullptr);
        engine::JavaBridge::ClearMessages();
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void RegisterReceivers() {
        auto& registry = Korvo::KorvoClassRegistry::Instance();
        registry.Register<TestPayResult>(Korvo::KorvoSdk::PAY_RESULT_CLASS_NAME);
        registry.Register<TestGiftResult>(Korvo::KorvoSdk::GIFT_RESULT_CLASS_NAME);
    }
    // Makes FakeAdapter the class a channel's binding names.
    void RegisterAdapter(const std::string& fullName) {
        Korvo::KorvoClassRegistry::Instance().Register<FakeAdapter>(fullName);
        registeredAdapters.push_back(fullName);
    }

    // A new application on the same data folder, as a restart of the game.
    void Open() {
        // The old application has to be gone before the new one is built; assigning alone would
        // build the new one while the old still ran. On the first call from SetUp there is nothing
        // to reset.
        app.reset();
        engine::Application::Options options;
        options.dataDir = dataDir;
        app = std::make_unique<engine::Application>(options);
    }
    void SetChannel(Korvo::AppChannel channel) { Korvo::AppConfigAsset::Instance().CHANNEL = channel; }
    Korvo::KorvoSdk& Sdk() {
        Korvo::KorvoSdk* sdk = Korvo::KorvoSdk::Instance();
        EXPECT_NE(sdk, nullptr);
        return *sdk;
    }
    // Frames of a quarter second: exact in binary, so waits end on the frame they should.
    void StepSeconds(double seconds) { app->StepSeconds(seconds, 0.25); }

    // Declared before app, so it is built earlier and destroyed later, and records from before
    // SetUp until after TearDown.
    LogCapture log;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Application> app;
    std::vector<std::string> registeredAdapters;
};

}  // namespace sdktest
