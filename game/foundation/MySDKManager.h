#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/log/Log.h"

namespace Korvo { class KVItems; }

// The game's one door to the SDK: start-up, adverts, purchases, vibration, analytics and the
// store review. Adverts that are not ready, or removed by purchase, are skipped without a word
// or a callback. It also reports each distinct engine error once per app version as the
// analytics event "newJsError".
class MySDKManager {
public:
    static constexpr const char* LAST_ERROR_CLEANUP_VERSION_KEY = "JsErr_LastCleanupVersion";
    static constexpr float ERROR_WINDOW_SECONDS = 5.0f;
    static constexpr int MAX_ERRORS_PER_WINDOW = 10;

    // Initialise, log in, then fetch the remote configuration; a failure ends the chain quietly.
    static void SDKInitialize();
    static void ShowBanner();
    static void HideBanner();
    static void ShowInters(const std::string& SceneName);
    // Neither callback fires when no rewarded video is ready.
    // False, with neither callback fired, when no video is ready (or no SDK is there).
    static bool ShowVideo(const std::string& SceneName, std::function<void()> onSuccess, std::function<void()> onFailure);
    static void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc);
    static void PhoneVibrate(const std::string& milliseconds);
    // Analytics, always at event level 0; a key without a value sends 1.
    static void Track(const std::string& eventName, const std::string& key);
    static void Track(const std::string& eventName, const std::string& key, const std::string& value);
    static void Track(const std::string& eventName, const std::string& key, float value);
    static void Track(const std::string& eventName, const std::string& key, int value);
    static void Track(const std::string& eventName, const Korvo::KVItems& items);
    static void OpenReview();

    static void RegisterErrorListener();
    static void UnregisterErrorListener();
    // Every engine log entry passes here once the listener is registered.
    static void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, engine::LogKind type);
    static bool ShouldIgnoreError(const std::string& text);
    // The app version errors are counted under, "unknown" when it has none.
    static std::string GetCurrentVersion();
    // A stable 32-bit hash of a message, as the error keys write it.
    static std::int32_t MessageHash(const std::string& message);

private:
    static void CleanupOldVersionErrorRecords();
    static void ReportJsError(const std::string& errorMessage, const std::string& stackTrace, const std::string& source);
    static void StartRun();

    static inline bool s_IsErrorListenerRegistered = false;
    static inline std::set<std::string> s_ReportedErrorsThisSession;
    static inline float s_LastErrorTime = 0.0f;
    static inline int s_ErrorCountInWindow = 0;
    static inline int s_ListenerId = 0;
    static inline std::uint64_t s_RunSession = 0;  // the application run the reporter serves
    static inline bool s_Reporting = false;
};
