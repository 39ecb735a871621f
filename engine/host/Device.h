#pragma once
#include <filesystem>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// What the game may ask of the device it runs on. The desktop build and the tests set these;
// a simulated Android host sets IsAndroid.
class Device {
public:
    static bool IsAndroid();
    static void SetIsAndroid(bool value);

    // The application's persistent data folder: the --data-dir folder. Empty without an application.
    static std::filesystem::path PersistentDataPath();

    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability value);

    // Pixels, portrait 1080 x 1920 unless set.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // (x, y, width, height) in pixels; the whole screen unless set.
    static glm::vec4 SafeArea();
    static void SetSafeArea(const glm::vec4& area);

    // Ends the application at the end of this frame.
    static void Quit();

    // Back to the desktop defaults (tests).
    static void Reset();
};

}  // namespace engine
