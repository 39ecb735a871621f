/*
 * Keeps the device facts in one process-wide struct that the setters overwrite and the getters
 * read, so a test or a simulated host can change what the game sees. The data folder and the quit
 * request live elsewhere: both go through SystemRegistry.
 */
#include "engine/host/Device.h"

#include <optional>

#include "engine/core/SystemRegistry.h"

namespace engine {
namespace {

struct DeviceState {
    bool isAndroid = false;
    std::string deviceId = "tarrowin-desktop-device";
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int width = 1080;
    int height = 1920;
    std::optional<glm::vec4> safeArea;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

bool Device::IsAndroid() { return State().isAndroid; }
void Device::SetIsAndroid(bool value) { State().isAndroid = value; }

std::filesystem::path Device::PersistentDataPath() {
    const SystemRegistry* registry = SystemRegistry::Current();
    return registry ? registry->PersistentDataPath() : std::filesystem::path{};
}

const std::string& Device::DeviceUniqueIdentifier() { return State().deviceId; }
void Device::SetDeviceUniqueIdentifier(std::string id) { State().deviceId = std::move(id); }

NetworkReachability Device::InternetReachability() { return State().reachability; }
void Device::SetInternetReachability(NetworkReachability value) { State().reachability = value; }

int Device::ScreenWidth() { return State().width; }
int Device::ScreenHeight() { return State().height; }
void Device::SetScreenSize(int width, int height) {
    State().width = width;
    State().height = height;
}

// Worked out on each read while unset, so it follows the screen: after SetScreenSize(720, 1280) it
// is (0, 0, 720, 1280). Once set, it stays as given through later size changes, until Reset.
glm::vec4 Device::SafeArea() {
    const DeviceState& s = State();
    return s.safeArea.value_or(glm::vec4(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)));
}
void Device::SetSafeArea(const glm::vec4& area) { State().safeArea = area; }

void Device::Quit() { SystemRegistry::RequestQuit(); }

// The fresh struct also empties safeArea.
void Device::Reset() { State() = DeviceState{}; }

}  // namespace engine
