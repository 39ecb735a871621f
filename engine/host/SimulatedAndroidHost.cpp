/*
 * Plays the Android side of JavaBridge on a desktop. Each host call is recorded, then answered by
 * a script set for its target and method, else by a built-in default for the activity or the
 * advert bridge, else with none. Answers that arrive later go through Send into a list ordered by
 * due time. Poll, run by DeliverMessages, passes the due ones to JavaBridge::SendMessage, so they
 * reach the game in that same frame.
 */
#include "engine/host/SimulatedAndroidHost.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/host/Device.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/reflect/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const JavaValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return Json(v);
        },
        value);
}

// A missing argument and one that is not text both read as empty, so callers need not check the
// count.
std::string TextArg(const std::vector<JavaValue>& args, std::size_t index) {
    return index < args.size() ? JavaBridge::AsString(args[index]) : std::string();
}

// Writes everything on one line, which keeps the host log at one record per line. Invalid UTF-8 is
// replaced, where the default handler would throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string AdEvent(const char* adType, const char* eventType, const std::string& adId) {
    return Dump(Json{{"adType", adType}, {"eventType", eventType}, {"adId", adId}});
}

// A pack or folder name the host accepts: one plain path element.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Compares whole path elements after normalizing, without touching the disk: "/a/bc" is not inside
// "/a/b", though a text prefix test would say so, and "/a/b/../c" becomes "/a/c" and fails. A root
// written "/a/b/" ends in an empty element, which the second test lets pass.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& path) {
    const auto r = root.lexically_normal();
    const auto p = path.lexically_normal();
    auto [ri, pi] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    return ri == r.end() || (std::next(ri) == r.end() && ri->empty());
}

}  // namespace

// Sets two separate things, the bridge's host and the Android flag; Device::Reset() undoes the
// flag alone.
std::shared_ptr<SimulatedAndroidHost> SimulatedAndroidHost::Install() {
    auto host = std::make_shared<SimulatedAndroidHost>();
    JavaBridge::SetHost(host);
    Device::SetIsAndroid(true);
    return host;
}

// The target is the name Answer looks up: kActivity, kAdBridge, kStatic or a singleton's class
// name. An empty script counts as none, so setting one brings the default back.
void SimulatedAndroidHost::SetScript(const std::string& target, const std::string& method, Script script) {
    scripts[{target, method}] = std::move(script);
}

void SimulatedAndroidHost::Send(const std::string& message, const std::string& text, std::optional<double> delay) {
    const double due = Time::UnscaledTimeAsDouble() + delay.value_or(answerDelay);
    // Kept in order of delivery; messages due at the same time keep the order they were sent in.
    const auto at = std::upper_bound(pending.begin(), pending.end(), due,
                                     [](double d, const Pending& p) { return d < p.due; });
    pending.insert(at, Pending{due, message, text});
}

bool SimulatedAndroidHost::OpenLog(const std::filesystem::path& file) {
    // Closing a stream that was not open sets its fail bit, so the state is cleared before the new
    // open is judged.
    log.close();
    log.clear();
    log.open(file, std::ios::out | std::ios::trunc);
    if (!log) {
        Log::Error("[SimulatedAndroidHost] cannot write the host log " + file.string());
        return false;
    }
    return true;
}

// Trimming here keeps calls.size() at or below keptCalls. Record drops an old call just when the
// two are equal, so a longer list would grow without end. Zero keeps no calls in memory, but the
// log file is still written.
void SimulatedAndroidHost::KeepCalls(std::size_t count) {
    keptCalls = count;
    while (calls.size() > keptCalls) calls.pop_front();
}

std::vector<SimulatedAndroidHost::Call> SimulatedAndroidHost::CallsOf(const std::string& method) const {
    std::vector<Call> found;
    for (const Call& c : calls)
        if (c.method == method) found.push_back(c);
    return found;
}

std::filesystem::path SimulatedAndroidHost::PackFolder(const std::string& packName) {
    return Device::PersistentDataPath() / "asset_packs" / packName;
}

JavaValue SimulatedAndroidHost::CallActivity(const std::string& method, const std::vector<JavaValue>& args) {
    // Recorded before it is answered, so the call is on the list even when a script throws, and a
    // script can find its own call there.
    Record(kActivity, method, args);
    return Answer(kActivity, method, args);
}

JavaValue SimulatedAndroidHost::CallSingleton(const std::string& className, const std::string& method,
                                              const std::vector<JavaValue>& args) {
    // The advert bridge is recorded and scripted under kAdBridge, not under its class name.
    const std::string target = className == kAdBridgeClass ? kAdBridge : className;
    Record(target, method, args);
    return Answer(target, method, args);
}

// The activity's class has no static method the game relies on: the call is written down and
// answers none unless a test scripts it.
JavaValue SimulatedAndroidHost::CallStatic(const std::string& className, const std::string& method,
                                           const std::vector<JavaValue>& args) {
    (void)className;
    // The class name is left out, so classes with a static method of the same name share one
    // script.
    Record(kStatic, method, args);
    return Answer(kStatic, method, args);
}

void SimulatedAndroidHost::Poll() {
    const double now = Time::UnscaledTimeAsDouble();
    // The list is sorted by due time, so counting can stop at the first later entry. The small
    // slack absorbs rounding: a message due at 0.1 + 0.2 = 0.30000000000000004 still goes out when
    // the clock reads 0.3.
    std::size_t due = 0;
    while (due < pending.size() && pending[due].due <= now + 1e-9) ++due;
    if (due == 0) return;
    std::vector<Pending> sending(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(due));
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(due));
    for (Pending& p : sending) JavaBridge::SendMessage(kCallbackObject, std::move(p.message), std::move(p.text));
}

void SimulatedAndroidHost::Record(const std::string& target, const std::string& method, const std::vector<JavaValue>& args) {
    const double t = Time::UnscaledTimeAsDouble();
    if (keptCalls > 0) {
        if (calls.size() == keptCalls) calls.pop_front();
        calls.push_back(Call{t, target, method, args});
    }
    if (!log.is_open()) return;
    Json line{{"t", t}, {"target", target}, {"method", method}, {"args", Json::array()}};
    for (const JavaValue& a : args) line["args"].push_back(ToJson(a));
    log << Dump(line) << '\n';
    // Flushed before the answer runs, so a crash there does not lose the line.
    log.flush();
}

JavaValue SimulatedAndroidHost::Answer(const std::string& target, const std::string& method,
                                       const std::vector<JavaValue>& args) {
    if (auto it = scripts.find({target, method}); it != scripts.end() && it->second) return it->second(args);
    if (target == kActivity) return ActivityDefault(method, args);
    if (target == kAdBridge) return AdBridgeDefault(method, args);
    return {};
}

// Requests answered by a callback return none and queue a message; getProductInfo, getAssetPath
// and listAssets return their result directly.
JavaValue SimulatedAndroidHost::ActivityDefault(const std::string& method, const std::vector<JavaValue>& args) {
    if (method == "login") {
        Send("OnLoginSuc", Dump(Json{{"userId", "sim_player_0001"},
                                     {"username", "Simulated Player"},
                                     {"token", "sim-login-token"},
                                     {"userpic", ""}}));
        return {};
    }
    if (method == "pay") {
        const Json request = JsonText::ParseOrdered(TextArg(args, 0));
        // The order matters: operator[] on a const object needs the key to exist, so contains
        // comes first.
        const bool readable = request.is_object() && request.contains("productId") && request["productId"].is_string();
        // Counts unreadable requests too, so ids can skip: after sim-order-1 and an unreadable
        // request, the next good one is sim-order-3.
        ++orders;
        if (!readable) {
            Send("OnPaySuc", Dump(Json{{"state", false}, {"code", "-1"}, {"msg", "unreadable purchase request"}}));
            return {};
        }
        Send("OnPaySuc", Dump(Json{{"state", true},
                                   {"productId", request["productId"]},
                                   {"cpOrderId", "sim-order-" + std::to_string(orders)},
                                   {"token", "sim-purchase-token-" + std::to_string(orders)},
                                   {"code", "0"},
                                   {"msg", "OK"}}));
        return {};
    }
    if (method == "reqRemoteConfig") {
        // A device without a fetched configuration answers with nothing.
        std::ifstream in(Device::PersistentDataPath() / "remote_config.json", std::ios::binary);
        std::ostringstream contents;
        if (in) contents << in.rdbuf();
        Send("OnRemoteResult", in ? contents.str() : std::string());
        return {};
    }
    if (method == "reqProductInfo") {
        Send("OnProductResult", "true");
        return {};
    }
    if (method == "getProductInfo") return productInfo;
    if (method == "requestAssetDelivery") {
        const std::string pack = TextArg(args, 0);
        std::error_code ec;
        // The error_code overload reports a failed lookup as false and does not throw. In both
        // answers "data" is a text in braces with name=value pairs, not nested JSON.
        if (IsPlainName(pack) && std::filesystem::is_directory(PackFolder(pack), ec)) {
            Send("OnPadResult", Dump(Json{{"code", "4"}, {"data", "{packName=" + pack + ", path=" + PackFolder(pack).string() + "}"}}));
        } else {
            Send("OnPadResult", Dump(Json{{"code", "5"}, {"data", "{packName=" + pack + ", errorCode=-2}"}}));
        }
        return {};
    }
    if (method == "getAssetPath") {
        const std::string pack = TextArg(args, 0);
        std::error_code ec;
        if (IsPlainName(pack) && std::filesystem::is_directory(PackFolder(pack), ec)) return PackFolder(pack).string();
        return {};
    }
    if (method == "listAssets") {
        Json names = Json::array();
        // Appending an absolute argument replaces the root, and ".." climbs out of it: from "/p",
        // both "/q" and "../q" end at "/q", which Inside turns down. An empty argument lists the
        // root itself.
        const std::filesystem::path folder = packagedAssets / TextArg(args, 0);
        std::error_code ec;
        if (Inside(packagedAssets, folder) && std::filesystem::is_directory(folder, ec)) {
            std::vector<std::string> entries;
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) entries.push_back(entry.path().filename().string());
            // Directory iteration has no fixed order; sorting makes the answer repeatable.
            std::sort(entries.begin(), entries.end());
            for (auto& e : entries) names.push_back(std::move(e));
        }
        // A missing or refused folder gives an empty array, not none.
        return Dump(names);
    }
    return {};
}

JavaValue SimulatedAndroidHost::AdBridgeDefault(const std::string& method, const std::vector<JavaValue>& args) {
    static const char* const flags[] = {"isIntersFlag", "isRewardFlag", "isNativeFlag",
                                        "isTemplateFlag", "getPatchFlag", "isRewardIntersFlag"};
    for (const char* flag : flags)
        if (method == flag) return true;
    const std::string scene = TextArg(args, 0);
    if (method == "showRewardAd") {
        // Multiples of answerDelay space the events out: with 0.5 they fall due after 0.5, 1.0 and
        // 1.5 seconds. With 0 they are due together, and Send's rule for equal times still keeps
        // show, reward, close.
        Send("OnAdResult", AdEvent("reward", "onAdShow", scene), answerDelay);
        Send("OnAdResult", AdEvent("reward", "onAdReward", scene), 2 * answerDelay);
        Send("OnAdResult", AdEvent("reward", "onAdClose", scene), 3 * answerDelay);
        return {};
    }
    if (method == "showInterstitialAd") {
        // Closes without a reward event, so the close comes one step earlier than for a reward
        // advert.
        Send("OnAdResult", AdEvent("inters", "onAdShow", scene), answerDelay);
        Send("OnAdResult", AdEvent("inters", "onAdClose", scene), 2 * answerDelay);
        return {};
    }
    return {};
}

}  // namespace engine
