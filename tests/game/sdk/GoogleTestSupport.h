#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/host/SimulatedAndroidHost.h"
#include "sdk/MovraGoogleSdk.h"
#include "support/sdk/SdkFixture.h"

namespace sdktest {

// The Google channel over the simulated Android host, answering after a quarter second (one
// frame of StepSeconds). Tests register their receivers before Google() first makes the facade.
class GoogleFixture : public testsupport::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        host = engine::SimulatedAndroidHost::Install();
        host->KeepCalls(1000);
        host->SetAnswerDelay(0.25);
        SetChannel(Korvo::AppChannel::MovraGoogle);
    }
    void TearDown() override {
        host.reset();
        SdkFixture::TearDown();
    }

    Korvo::MovraGoogleSdk& Google() {
        auto* adapter = dynamic_cast<Korvo::MovraGoogleSdk*>(Sdk().Adapter());
        EXPECT_NE(adapter, nullptr);
        return *adapter;
    }
    // What the game called on the host since `from` (an index into the host's calls).
    std::vector<engine::SimulatedAndroidHost::Call> CallsSince(std::size_t from) const {
        const auto& all = host->Calls();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    // A message from the host, delivered in the next frame.
    void Deliver(const std::string& message, const std::string& text) {
        engine::JavaBridge::SendMessage(engine::SimulatedAndroidHost::kCallbackObject, message, text);
        StepSeconds(0.25);
    }

    std::shared_ptr<engine::SimulatedAndroidHost> host;
};

}  // namespace sdktest
