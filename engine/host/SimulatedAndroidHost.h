#pragma once
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/JavaBridge.h"

namespace engine {

// The Android host application as the desktop build and the tests have it: it answers the
// activity and advert-bridge methods the way a device does. What a device returns at once is
// returned; what it reports later goes as a message to the scene object "(unsdk_callback)"
// once the answer delay (unscaled time) has passed. Tests replace any answer with a script.
// Main thread only.
class SimulatedAndroidHost : public JavaHost {
public:
    static constexpr const char* kCallbackObject = "(unsdk_callback)";
    static constexpr const char* kAdBridgeClass = "com.movra.sdk.ads.MovraAdBridge";
    static constexpr const char* kActivity = "activity";
    static constexpr const char* kAdBridge = "adbridge";
    static constexpr const char* kStatic = "static";  // static methods of the activity's class
    static constexpr double kDefaultAnswerDelay = 0.3;

    struct Call {
        double t = 0.0;  // unscaled seconds
        std::string target;  // "activity", "adbridge" or "static"
        std::string method;
        std::vector<JavaValue> args;
    };
    using Script = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    // A new host plugged into the bridge, with the device marked as Android.
    static std::shared_ptr<SimulatedAndroidHost> Install();

    void SetAnswerDelay(double seconds) { answerDelay = seconds; }
    double AnswerDelay() const { return answerDelay; }
    // Replaces the answer of `method` on `target` ("activity", "adbridge" or "static").
    void SetScript(const std::string& target, const std::string& method, Script script);
    // `message` with `text` to the callback object once `delay` seconds of unscaled time have
    // passed from now (the answer delay when not given).
    void Send(const std::string& message, const std::string& text, std::optional<double> delay = {});
    std::size_t PendingCount() const { return pending.size(); }

    // Every call made into the host, one JSON object a line:
    // {"t": unscaled seconds, "target": "activity", "adbridge" or "static", "method": name, "args": [...]}.
    bool OpenLog(const std::filesystem::path& file);
    // The host keeps the last `count` calls in memory for Calls() and CallsOf(), none unless
    // asked: a long run makes calls without end.
    void KeepCalls(std::size_t count);
    const std::deque<Call>& Calls() const { return calls; }
    // The kept calls of one method, in order.
    std::vector<Call> CallsOf(const std::string& method) const;

    // Packaged assets are listed from this folder (the game's assets folder unless set).
    void SetPackagedAssetsFolder(std::filesystem::path folder) { packagedAssets = std::move(folder); }
    // The store catalogue returned by "getProductInfo", a JSON list.
    void SetProductInfo(std::string json) { productInfo = std::move(json); }
    // Where an asset pack sits "on the device": <data folder>/asset_packs/<pack name>.
    static std::filesystem::path PackFolder(const std::string& packName);

    JavaValue CallActivity(const std::string& method, const std::vector<JavaValue>& args) override;
    JavaValue CallSingleton(const std::string& className, const std::string& method,
                            const std::vector<JavaValue>& args) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<JavaValue>& args) override;
    void Poll() override;

private:
    struct Pending {
        double due = 0.0;
        std::string message;
        std::string text;
    };
    JavaValue Answer(const std::string& target, const std::string& method, const std::vector<JavaValue>& args);
    JavaValue ActivityDefault(const std::string& method, const std::vector<JavaValue>& args);
    JavaValue AdBridgeDefault(const std::string& method, const std::vector<JavaValue>& args);
    void Record(const std::string& target, const std::string& method, const std::vector<JavaValue>& args);

    double answerDelay = kDefaultAnswerDelay;
    std::map<std::pair<std::string, std::string>, Script> scripts;
    std::vector<Pending> pending;
    std::deque<Call> calls;
    std::size_t keptCalls = 0;
    std::ofstream log;
    std::filesystem::path packagedAssets = TARROWIN_ASSETS_DIR;
    std::string productInfo = "[]";
    int orders = 0;
};

}  // namespace engine
