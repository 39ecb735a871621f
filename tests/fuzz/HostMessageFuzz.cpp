// Messages from the Android host to the Google channel's callback object. The first byte picks
// the message, the rest is its text; it is delivered as the host delivers it, in a frame.
#include <iterator>
#include <memory>

#include "FuzzSupport.h"
#include "engine/app/Application.h"
#include "engine/host/JavaBridge.h"
#include "engine/host/SimulatedAndroidHost.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/AppConfigAsset.h"
#include "sdk/KorvoClassRegistry.h"
#include "sdk/KorvoSdk.h"
#include "sdk/SdkClasses.h"
#include "sdk/SdkTypes.h"

namespace {

// The position in this list is what an input's first byte selects, modulo the nine names: 1 and 10
// both give OnPaySuc. Reordering or inserting names changes the meaning of inputs already
// collected.
constexpr const char* kMessages[] = {"OnLoginSuc",   "OnPaySuc",         "OnAdResult",      "OnSnapshotResult",
                                     "OnRemoteResult", "OnSubResult",    "OnProductResult", "OnPadResult",
                                     "OnInOutResult"};

struct World {
    std::unique_ptr<engine::Application> app;
    std::shared_ptr<engine::SimulatedAndroidHost> host;
};

// Sets up the application, the simulated host and the SDK once. Later inputs share this world, so
// state left by one message is there for the next.
World& TheWorld() {
    static World world = [] {
        fuzz::QuietLogs();
        World w;
        Korvo::RegisterSdkTypes(engine::TypeRegistry::Instance());
        Korvo::RegisterSdkClasses(Korvo::KorvoClassRegistry::Instance());
        engine::Application::Options options;
        options.dataDir = fuzz::Scratch() / "data";
        w.app = std::make_unique<engine::Application>(options);
        w.host = engine::SimulatedAndroidHost::Install();
        w.host->SetAnswerDelay(0.0);
        // The channel is chosen before the SDK instance is first asked for below, so that it
        // starts up as the Google one.
        Korvo::AppConfigAsset::Instance().CHANNEL = Korvo::AppChannel::MovraGoogle;
        Korvo::KorvoSdk::LOG_MODE = true;
        if (!Korvo::KorvoSdk::Instance()) std::abort();
        // Lets half a second of frames pass, so that start-up work is not mixed with the first
        // message.
        w.app->StepSeconds(0.5, 0.25);
        return w;
    }();
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    // An empty input has no byte to pick a message with. A single byte is enough and sends an
    // empty text.
    if (size == 0) return 0;
    const char* message = kMessages[data[0] % std::size(kMessages)];
    engine::JavaBridge::SendMessage(engine::SimulatedAndroidHost::kCallbackObject, message,
                                    std::string(fuzz::Text(data + 1, size - 1)));
    world.app->Step(0.25);
    return 0;
}
