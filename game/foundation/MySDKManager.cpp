/*
 * Wraps the SDK's adverts, payment, vibration, tracking and review, and reports logged errors
 * through it. The wrappers look up the SDK instance at each call and do nothing when there is
 * none. For errors, RegisterErrorListener starts a run and hooks the engine's log,
 * OnLogMessageReceived filters entries and limits their rate, and ReportJsError finds the place in
 * the source, builds a key from it and sends what is new. The reporter's state is static and tied
 * to one application session.
 */
#include "foundation/MySDKManager.h"

#include <sstream>

#include "engine/app/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/RemoveAdsManager.h"
#include "foundation/TrackPoint.h"
#include "sdk/AppConfig.h"
#include "sdk/KVItems.h"
#include "sdk/KorvoSdk.h"
#include "sdk/SdkFormat.h"

using Korvo::KorvoSdk;

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void MySDKManager::SDKInitialize() {
    KorvoSdk* sdk = KorvoSdk::Instance();
    if (!sdk) return;
    // Login starts from the first callback of InitSdk, and GetFireBase from that of Login. Each
    // callback looks its instance up again, because the pointer held here may be gone by the time
    // it runs.
    sdk->InitSdk(
        [] {
            if (KorvoSdk* s = KorvoSdk::Instance())
                s->Login(
                    [] {
                        if (auto* reader = Tarrowin::Managers::TrackPoint::Instance()) reader->GetFireBase();
                    },
                    nullptr);
        },
        nullptr);
}

void MySDKManager::ShowBanner() {
    if (RemoveAdsManager::IsAdsRemoved()) return;
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->ShowBanner(Korvo::BannerType::Bottom);
}

void MySDKManager::HideBanner() {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->HideBanner();
}

void MySDKManager::ShowInters(const std::string& SceneName) {
    if (RemoveAdsManager::IsAdsRemoved()) return;
    KorvoSdk* sdk = KorvoSdk::Instance();
    if (!sdk || !sdk->GetIntersFlag()) return;
    sdk->ShowInters(SceneName, nullptr);
}

// False means no video was requested and neither callback was handed on, so the caller has to deal
// with that case itself. Unlike ShowBanner and ShowInters, this does not ask RemoveAdsManager.
bool MySDKManager::ShowVideo(const std::string& SceneName, std::function<void()> onSuccess, std::function<void()> onFailure) {
    KorvoSdk* sdk = KorvoSdk::Instance();
    if (!sdk || !sdk->GetVideoFlag()) return false;
    sdk->ShowVideo(SceneName, std::move(onSuccess), std::move(onFailure));
    return true;
}

void MySDKManager::Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->Pay(price, productId, productName, productDesc);
}

void MySDKManager::PhoneVibrate(const std::string& milliseconds) {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->PhoneVibrate(milliseconds);
}

void MySDKManager::Track(const std::string& eventName, const std::string& key) {
    // With no value to send, a default KVValue takes its place.
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->Track(eventName, key, Korvo::KVValue{}, Korvo::EventLevel::Level_0);
}
void MySDKManager::Track(const std::string& eventName, const std::string& key, const std::string& value) {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->Track(eventName, key, value, Korvo::EventLevel::Level_0);
}
void MySDKManager::Track(const std::string& eventName, const std::string& key, float value) {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->Track(eventName, key, value, Korvo::EventLevel::Level_0);
}
void MySDKManager::Track(const std::string& eventName, const std::string& key, int value) {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->Track(eventName, key, value, Korvo::EventLevel::Level_0);
}
void MySDKManager::Track(const std::string& eventName, const Korvo::KVItems& items) {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->Track(eventName, items, Korvo::EventLevel::Level_0);
}

void MySDKManager::OpenReview() {
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->OpenReview();
}

void MySDKManager::StartRun() {
    // The reporter serves one application run; a new run starts with a fresh session memory.
    s_RunSession = engine::Application::Session();
    s_ReportedErrorsThisSession.clear();
    s_LastErrorTime = 0.0f;
    s_ErrorCountInWindow = 0;
}

void MySDKManager::RegisterErrorListener() {
    // A repeated call in the same session changes nothing. In a new session the counters start
    // again, but a listener still held from before is kept, since a second one would count each
    // entry twice.
    if (s_IsErrorListenerRegistered && s_RunSession == engine::Application::Session()) return;
    s_IsErrorListenerRegistered = true;
    StartRun();
    CleanupOldVersionErrorRecords();
    if (s_ListenerId == 0)
        s_ListenerId = engine::Log::AddListener([](const std::string& text, const std::string& stack, engine::LogKind kind) {
            OnLogMessageReceived(text, stack, kind);
        });
}

void MySDKManager::UnregisterErrorListener() {
    if (!s_IsErrorListenerRegistered) return;
    s_IsErrorListenerRegistered = false;
    if (s_ListenerId != 0) engine::Log::RemoveListener(s_ListenerId);
    s_ListenerId = 0;
}

std::string MySDKManager::GetCurrentVersion() {
    const std::string version = Korvo::AppConfig::VERSION();
    return version.empty() ? "unknown" : version;
}

void MySDKManager::CleanupOldVersionErrorRecords() {
    const std::string version = GetCurrentVersion();
    engine::KeyValueStore& store = engine::Prefs();
    if (store.GetString(LAST_ERROR_CLEANUP_VERSION_KEY) == version) return;
    store.SetString(LAST_ERROR_CLEANUP_VERSION_KEY, version);
    store.Save();
}

bool MySDKManager::ShouldIgnoreError(const std::string& text) {
    return !text.empty() && (text.find("[EGL]") != std::string::npos || text.find("EGL_BAD") != std::string::npos);
}

void MySDKManager::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, engine::LogKind type) {
    if (type != engine::LogKind::Error && type != engine::LogKind::Exception) return;
    // Entries of another run, and errors raised while one is being reported (the report itself
    // goes through the SDK, which logs), are not the game's to report.
    if (!s_IsErrorListenerRegistered || s_RunSession != engine::Application::Session() || !engine::Application::IsPlaying())
        return;
    if (s_Reporting) return;
    const float now = engine::Time::RealtimeSinceStartup();
    // s_LastErrorTime holds the start of the current window, not the time of the latest error, so
    // steady errors cannot keep pushing the window on.
    if (now - s_LastErrorTime > ERROR_WINDOW_SECONDS) {
        s_LastErrorTime = now;
        s_ErrorCountInWindow = 0;
    }
    // Counted before the filter, so ignored and repeated errors use up the window's allowance too.
    ++s_ErrorCountInWindow;
    if (s_ErrorCountInWindow > MAX_ERRORS_PER_WINDOW || ShouldIgnoreError(condition)) return;
    s_Reporting = true;
    ReportJsError(condition, stackTrace, type == engine::LogKind::Error ? "Error" : "Exception");
    s_Reporting = false;
}

std::int32_t MySDKManager::MessageHash(const std::string& message) {
    std::uint32_t hash = 2166136261u;  // FNV-1a: the same in every run and on every device
    // The unsigned type matters: a byte above 127 held in a signed char would be sign-extended
    // before the XOR and give another hash for non-ASCII text. The multiplication wraps modulo 2
    // to the 32, and the final cast can make the result negative.
    for (unsigned char c : message) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void MySDKManager::ReportJsError(const std::string& errorMessage, const std::string& stackTrace, const std::string& source) {
    std::string file = "unknown";
    std::string line = "0";
    std::string method = "unknown";
    if (!stackTrace.empty()) {
        std::string fallbackFile = "unknown";
        std::string fallbackLine = "0";
        bool found = false;
        std::istringstream lines(stackTrace);
        for (std::string raw; std::getline(lines, raw);) {
            const std::string text = Trim(raw);
            if (text.empty()) continue;
            const auto at = text.find("(at ");
            if (at == std::string::npos) continue;
            if (at > 0 && method == "unknown") {
                std::string before = Trim(text.substr(0, at));
                if (const auto paren = before.find(" ("); paren != std::string::npos && paren > 0) before = before.substr(0, paren);
                if (!before.empty()) method = before;
            }
            const auto close = text.find(')', at + 4);
            if (close == std::string::npos) continue;
            const std::string location = text.substr(at + 4, close - at - 4);
            // A location that opens with an angle bracket and closes it before a colon names no
            // source file; the search goes on, with the method kept as a fallback.
            const bool generated = !location.empty() && location.front() == '<' && location.find(">:") != std::string::npos;
            // The last colon splits off the line number, so the drive letter in C:/Shop.cs:42
            // stays with the file.
            const auto colon = location.rfind(':');
            if (colon == std::string::npos || colon == 0 || colon == location.size() - 1) continue;
            if (!generated) {
                file = location.substr(0, colon);
                line = location.substr(colon + 1);
                found = true;
                break;
            }
            if (fallbackFile == "unknown" && method != "unknown") {
                fallbackFile = method;
                fallbackLine = "0";
            }
        }
        if (!found) {
            file = fallbackFile;
            line = fallbackLine;
        }
        if (file == "unknown" && method != "unknown") file = method;
    }
    if (file == "unknown") {
        // The game's own log lines start with their class in brackets.
        const auto open = errorMessage.find('[');
        // A message starting with "[CheckInManager]" gives the file CheckInManager; without a
        // closed pair of brackets the file stays "unknown".
        const auto shut = open == std::string::npos ? std::string::npos : errorMessage.find(']', open + 1);
        if (shut != std::string::npos) file = errorMessage.substr(open + 1, shut - open - 1);
    }
    const std::string message = errorMessage.empty() ? "unknown" : errorMessage;
    const std::string key = Korvo::SdkFormat::Format(
        "JsErr_{0}_{1}_{2}_{3}", {GetCurrentVersion(), file, line, std::to_string(MessageHash(message))});

    // The set answers repeats within this run without asking the store; the stored key then covers
    // earlier runs. It is written before the record is sent, so a later run finds it and stays
    // quiet.
    if (!s_ReportedErrorsThisSession.insert(key).second) return;
    engine::KeyValueStore& store = engine::Prefs();
    if (store.HasKey(key)) return;
    store.SetInt(key, 1);
    store.Save();

    Korvo::KVItems record;
    record.Set("file", file);
    record.Set("line", line);
    record.Set("error", message);
    // The source word, "Error" or "Exception", is sent only when there is no trace to send.
    record.Set("msg", stackTrace.empty() ? source : stackTrace);
    if (KorvoSdk* sdk = KorvoSdk::Instance()) sdk->Track("newJsError", record, Korvo::EventLevel::Level_0);
}
