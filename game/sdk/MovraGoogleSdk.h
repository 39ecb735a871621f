/*
 * Splits callback-style requests into two steps: a public override takes the caller's actions, a
 * private field has room to keep them, and a later On...Result method receives the outcome.
 * Pending actions sit in one field for each kind of request, not in a queue, so linking an answer
 * to its caller rests on that stored state. Product and subscription lists have optional caches
 * beside their callbacks, while adverts add a bridge and invoker pointers by format. Bound and the
 * alive flag cover callbacks that outlast the adapter.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/AndroidEnginePlayerInstance.h"
#include "sdk/BaseSdk.h"
#include "sdk/MovraAdBridge.h"

namespace Korvo {

// Both classes stay incomplete here, which is enough for pointers and for naming the Ref type.
// Code that calls their members must include their full definitions first.
class IADResultHandlerInvoker;
class MovraGoogleCallback;

// The adapter of the MovraGoogle channel: adverts, purchases, analytics, remote configuration,
// login, Play Games, reviews, push, cross-promotion, updates, privacy, device information,
// vibration and Play Asset Delivery, all through the Android host. Calls go out by Java method
// name; asynchronous answers come back as messages to "(unsdk_callback)", whose component hands
// them to the result handlers below. Main thread only.
class MovraGoogleSdk : public BaseSdk {
public:
    // These are plain C strings, so == between two of them compares addresses. Wrap one side in
    // std::string to compare the text.
    static constexpr const char* NAME_ACTION = "action";
    static constexpr const char* NAME_TIME_STAMP_MS = "time_stamp_ms";
    static constexpr const char* NAME_ENGINE_TIME = "engine_time_since_start";

    using AssetDeliveryAction = std::function<void(const std::string& code, const std::string& data)>;

    MovraGoogleSdk();
    // BaseSdk's destructor is virtual, so deleting through a base pointer reaches this one. The
    // raw invoker pointers below are not deleted by member destruction.
    ~MovraGoogleSdk() override;

    // "[MovraGoogleSdk] " + content through the SDK log.
    static void Log(const std::string& content);
    // A pack name as the host knows it: no blanks, lower case, one "pad_" in front.
    static std::string ChangePackName(const std::string& packName);
    // The advert bridge, made on first use.
    MovraAdBridge& GetMovraAdBridge();

    // From here to SetInOutCallback every method overrides a BaseSdk virtual. A signature changed
    // on one side alone stops compiling, so change the base and this class together.
    void OnCreate() override;
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(std::function<void(const std::string& uid, const std::string& name)> success, Action fail) override;
    void Login(Action success, Action fail) override;
    // An absent optional is distinct from an empty string, so callers must test for a value before
    // reading it.
    std::optional<std::string> GetSDKUserID() override;
    std::optional<std::string> GetSdkUID() override;
    std::optional<std::string> GetSDKUserPicUrl() override;

    void ShowBanner(BannerType bannerType) override;
    void HideBanner() override;
    bool HasInters() override;
    void ShowInters(const std::string& sceneName, Action onClose) override;
    // Unlike ShowInters, this form also takes an action for the moment of showing, which is why
    // show and close have separate fields.
    void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) override;
    bool HasVideo() override;
    void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
    bool GetTemplateAdFlag() override;
    void ShowTemplateAd(const std::string& scene) override;
    void HideTemplateAd() override;
    bool HasBigNative() override;
    bool HasNative() override;
    void ShowBigNative(const std::string& scene) override;
    void ShowNativeAd(const std::string& scene) override;
    void ShowNativeAd(const std::string& scene, Action onClose) override;
    void HideBigNative() override;
    void HideNative() override;
    bool GetPatchAdFlag() override;
    void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                     float heightNormalize) override;
    void HidePatchAd() override;
    void ShowRewardInters(const std::string& sceneName, Action success, Action fail) override;
    bool HasRewardInters() override;

    void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) override;
    void RequestProductInfo(RequestProductInfoResult infoResult) override;
    void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool reqNew) override;

    void OpenReview() override;
    void OpenNativeReview() override;
    void OpenStore(const std::string& pkm) override;
    void Track(const std::string& eventName, const KVItems& items, EventLevel level) override;
    void TrackUserProperty(const KVItems& items) override;
    NetworkType GetNetworkType() override;
    void RequestRemoteConfig(TextAction callback) override;
    void SkipSubscribePage() override;
    void OpenWifiSettings() override;
    void OpenPhoneSettings() override;

    void LoginGooglePlayGame(ResultAction<LoginGooglePlayGameResult> callback) override;
    void LoadSnapshot(ResultAction<LoadSnapshotResult> callback) override;
    void SaveSnapshot(const std::string& data, ResultAction<SaveSnapshotResult> callback) override;
    // There is no callback and no return value, so the caller cannot learn from this call whether
    // the score was accepted.
    void SubmitScore(const std::string& leaderboardId, std::int64_t score) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                           LeaderboardCollection leaderboardCollection,
                                           ResultAction<CurrentPlayerLeaderboardScoreLoadResult> callback) override;
    void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection leaderboardCollection,
                       int maxResults, bool forceReload, ResultAction<TopScoresLoadResult> callback) override;
    void ShowAchievements() override;
    void UnlockAchievement(const std::string& achievementId) override;
    void IncrementAchievement(const std::string& achievementId, int incrementValue) override;

    bool IsRequirePushPermission() override;
    void OpenPush() override;
    std::string GetPushRewardMessage(const std::string& key) override;
    std::string GetCrossRewardMessage(const std::string& key) override;
    std::vector<CrossInfo> GetCrossList(const std::string& type, int count) override;
    void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) override;
    bool IsAvailableNewVersion() override;
    void StartUpdateNewVersion() override;
    void ShowPrivacy() override;
    bool IsEURegion() override;
    bool IsSupportPrivacyBtn() override;
    DeviceInfo GetDeviceInfo() override;
    void PhoneVibrate(const std::string& type) override;

    // The action receives code and data as text, the same pair that OnFetchPadResult takes.
    void RequestAssetDelivery(const std::string& packName, AssetDeliveryAction action) override;
    std::string GetAssetPath(const std::string& packName) override;
    void RemovePack(const std::string& packName) override;
    void CancelPack(const std::string& packName) override;
    void SetInOutCallback(TextAction callback) override;

    // The result handlers the callback component calls.
    void OnLoginResult(const std::optional<MovraLoginResult>& result);
    // The optional lets the host's answer be absent altogether, so check it before reading any
    // field. OnAdResult and OnSnapshotResult take a plain reference and have no such case.
    void OnPayResult(const std::optional<MovraPayResult>& result);
    void OnAdResult(const MovraAdResult& result);
    void OnSnapshotResult(const MovraSnapshotResult& result);
    void OnRemoteConfigResult(const std::string& config);
    void OnProductInfoResult(bool success);
    void OnReqSubStateResult(bool flag);
    void OnFetchPadResult(const std::string& code, const std::string& data);
    void OnInOutResult(const std::string& ext);

    // Returns the list by value, so changing it leaves the cache alone. With no optional around
    // it, an empty list cannot tell the caller whether products were ever fetched;
    // GetSubscribeStates can make that difference.
    std::vector<ProductInfo> GetProductInfoArray();
    std::optional<std::vector<SubscribeState>> GetSubscribeStates();

    // Copies a delivered pack's "assets" folder into `to`, file by file, skipping files whose
    // target already has the same MD5 digest. A file is placed by its path relative to the
    // pack's "assets" folder; anything that would land outside the delivery folder is refused.
    static void CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to);
    static bool PadFileIsMatch(const std::string& filePath1, const std::string& filePath2);

    // The pointer is borrowed: _callback holds the reference, and callers must not delete the
    // component or keep the pointer beyond the adapter's hold on it.
    MovraGoogleCallback* Callback() const { return _callback.Get(); }

private:
    // The adapter's half of the callbacks it hands out: they do nothing once it is gone.
    template <class F> auto Bound(F member);

    AndroidEnginePlayerInstance EnginePlayerJava;
    engine::Ref<MovraGoogleCallback> _callback;
    // LoginGoogle and Login each have their own flag and pair of actions, so one kind of login can
    // be pending without overwriting the callbacks of the other.
    bool _isCallGoogleLogin = false;
    std::function<void(const std::string& uid, const std::string& name)> _loginGoogleSuccess;
    Action _loginGoogleFail;
    bool _isCallLogin = false;
    Action _loginSuccess, _loginFail;
    // One function taking a bool can stand for the separate success and fail actions of ShowVideo;
    // the next field has the same shape for ShowRewardInters.
    std::function<void(bool)> _onVideoDelegate;
    std::function<void(bool)> _onRewardIntersDelegate;
    // Empty until the first GetMovraAdBridge call. The bridge lives inside this object, so
    // references to it end with the adapter or when the optional is reset.
    std::optional<MovraAdBridge> _movraAdBridge;
    TextAction _remoteConfigResult;
    RequestProductInfoResult _requestProductInfoResult;
    RequestSubscribeStatesResult _requestSubscribeStatesResult;
    IADResultHandlerInvoker* _bannerInvoker = nullptr;
    IADResultHandlerInvoker* _intersInvoker = nullptr;
    IADResultHandlerInvoker* _videoInvoker = nullptr;
    IADResultHandlerInvoker* _bigNativeInvoker = nullptr;
    // These outlive a single advert, so a value set during one showing is still there at the next
    // unless it is cleared.
    bool _videoRewardFag = false, _intersRewardFag = false;
    Action _intersShowDelegate;
    std::optional<std::string> _userId, _userPicUrl;
    // No value means nothing is cached, whereas an empty vector is a cached answer with no
    // entries. The subscription cache below follows the same distinction.
    std::optional<std::vector<ProductInfo>> _cacheProducts;
    std::optional<std::vector<SubscribeState>> _cacheSubscribeState;
    Action _intersCloseDelegate, _nativeCloseDelegate;
    // A single slot, not a map by pack name, so it can hold the action of one delivery request at
    // a time.
    AssetDeliveryAction _requestAssetDeliveryResult;
    // Each Play Games operation has its own slot, so a snapshot load and a save, for example, can
    // be pending together without replacing each other's callback.
    ResultAction<LoginGooglePlayGameResult> _loginGooglePlayGameCallback;
    ResultAction<LoadSnapshotResult> _loadSnapshotCallback;
    ResultAction<SaveSnapshotResult> _saveSnapshotCallback;
    ResultAction<CurrentPlayerLeaderboardScoreLoadResult> _currentPlayerLeaderboardScoreLoadCallback;
    ResultAction<TopScoresLoadResult> _topScoresLoadCallback;
    TextAction _inOutCallback;
    // The flag lives on the heap, so a callback can hold or watch it without touching the
    // adapter's own memory. Members are destroyed in reverse order, so being declared last makes
    // this the first to be released, before the stored callbacks above.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Korvo
