/*
 * Surrounds each SDK test with a known process-wide state: config, flags, class registry, device
 * and Java bridge. SetUp prepares the config, flags and registry and opens the application last;
 * TearDown destroys the application first and then resets what tests share.
 */
#include "support/sdk/SdkFixture.h"

#include "engine/host/Device.h"
#include "engine/host/JavaBridge.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/AppConfigAsset.h"
#include "sdk/KorvoClassRegistry.h"
#include "sdk/SdkClasses.h"
#include "support/sdk/TestGiftResult.h"
#include "support/sdk/TestPayResult.h"

namespace testsupport {

void SdkFixture::SetUp() {
    Korvo::AppConfigAsset::Reload();
    Korvo::KorvoSdk::LOG_MODE = false;
    Korvo::KorvoSdk::UserPropertyIsEnable = true;
    Korvo::RegisterSdkTypes(engine::TypeRegistry::Instance());
    Korvo::RegisterSdkClasses(Korvo::KorvoClassRegistry::Instance());
    RegisterReceivers();
    Open();
}

void SdkFixture::TearDown() {
    // Goes first, while the registered classes and the Java host are still in place for its
    // shutdown.
    app.reset();
    auto& registry = Korvo::KorvoClassRegistry::Instance();
    // Removed by name here because `registeredAdapters` lists only what went through
    // RegisterAdapter.
    for (const char* name :
         {Korvo::KorvoSdk::PAY_RESULT_CLASS_NAME, Korvo::KorvoSdk::GIFT_RESULT_CLASS_NAME, "Korvo.MovraGoogleSdk"})
        registry.Unregister(name);
    for (const auto& name : registeredAdapters) registry.Unregister(name);
    Korvo::AppConfigAsset::Reload();
    Korvo::KorvoSdk::LOG_MODE = false;
    Korvo::KorvoSdk::UserPropertyIsEnable = true;
    engine::Device::Reset();
    engine::JavaBridge::SetHost(nullptr);
    engine::JavaBridge::ClearMessages();
}

void SdkFixture::RegisterReceivers() {
    auto& registry = Korvo::KorvoClassRegistry::Instance();
    registry.Register<TestPayResult>(Korvo::KorvoSdk::PAY_RESULT_CLASS_NAME);
    registry.Register<TestGiftResult>(Korvo::KorvoSdk::GIFT_RESULT_CLASS_NAME);
}

void SdkFixture::Open() {
    // Without this the new application would be built before the assignment destroyed the old one,
    // and two would share one data folder.
    app.reset();
    engine::Application::Options options;
    options.dataDir = dataDir;
    // Read at each Open, so a test that changes this or `dataDir` must call Open again.
    options.developerTools = developerTools;
    app = std::make_unique<engine::Application>(options);
}

void SdkFixture::SetChannel(Korvo::AppChannel channel) { Korvo::AppConfigAsset::Instance().CHANNEL = channel; }

Korvo::KorvoSdk& SdkFixture::Sdk() {
    Korvo::KorvoSdk* sdk = Korvo::KorvoSdk::Instance();
    EXPECT_NE(sdk, nullptr);
    return *sdk;
}

std::vector<std::string> SdkFixture::SdkLines() const {
    std::vector<std::string> lines;
    // rfind from position 0 matches only at the start of the text. The prefix is 15 characters
    // long, so "[KORVO_ENGINE] ready" gives "ready".
    for (const auto& [kind, text] : log.entries)
        if (text.rfind("[KORVO_ENGINE] ", 0) == 0) lines.push_back(text.substr(15));
    return lines;
}

}  // namespace testsupport
