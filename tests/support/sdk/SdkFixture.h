#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/host/Device.h"
#include "engine/host/JavaBridge.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "sdk/AppConfigAsset.h"
#include "sdk/BaseSdk.h"
#include "sdk/IOnGiftResult.h"
#include "sdk/KorvoClassRegistry.h"
#include "sdk/KorvoSdk.h"
#include "sdk/PayResultListener.h"
#include "sdk/SdkClasses.h"
#include "sdk/SdkTypes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/sdk/FakeAdapter.h"

namespace testsupport {

// A running application on a fresh data folder, with the SDK configured for a channel. The
// build's SDK classes are registered, the result receivers as test stand-ins unless a test
// registers the real ones.
class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void RegisterReceivers();
    // Makes `Adapter` the class a channel's binding names.
    template <class Adapter = FakeAdapter> void RegisterAdapter(const std::string& fullName) {
        Korvo::KorvoClassRegistry::Instance().Register<Adapter>(fullName);
        registeredAdapters.push_back(fullName);
    }

    // A new application on the same data folder, as a restart of the game.
    void Open();
    void SetChannel(Korvo::AppChannel channel);
    Korvo::KorvoSdk& Sdk();
    // Frames of a quarter second: exact in binary, so waits end on the frame they should.
    void StepSeconds(double seconds) { app->StepSeconds(seconds, 0.25); }
    // The SDK log lines, without their "[KORVO_ENGINE] " prefix.
    std::vector<std::string> SdkLines() const;

    LogCapture log;
    TempDir data;
    std::filesystem::path dataDir = data.Path();
    bool developerTools = true;  // tests reach the testing tools, as a developer's run does
    std::unique_ptr<engine::Application> app;
    std::vector<std::string> registeredAdapters;
};

}  // namespace testsupport
