#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "sdk/BaseSdk.h"
#include "sdk/KorvoClassRegistry.h"

namespace Korvo {

class BaskSdkListener;
class LocalHostCloudArchiveServer;

// The one facade of the SDK layer: a component on its own scene object, made on first use, that
// owns the channel adapter chosen from the configured channel. Every operation forwards to the
// adapter, or answers with a fixed neutral result when there is none, so callers never ask
// whether an adapter exists. Main thread only.
class KorvoSdk : public engine::Component {
public:
    struct SDKBindingItem {
        std::string ClassFullName;
        bool IsSupportCloudArchive = false;
        std::string Abbreviation;
    };
    // Channel to adapter class, in the order the rows were written.
    static const std::vector<std::pair<AppChannel, SDKBindingItem>>& SdkBindings();
    static const SDKBindingItem* FindBinding(AppChannel channel);

    static constexpr const char* PAY_RESULT_CLASS_NAME = "Korvo.KorvoSdkPayResult";
    static constexpr const char* GIFT_RESULT_CLASS_NAME = "Korvo.KorvoSdkGiftResult";

    static inline engine::Event<> OnVideoRewardSuccessEvent;
    static inline engine::Event<bool> OnIOSPauseGameEvent;
    static inline engine::Event<> OnCloudArchiveSyncBeginEvent;
    static inline engine::Event<> OnCloudArchiveSyncEndEvent;

    // The SDK's verbose log; switched on at start-up by the debug marker file.
    static inline bool LOG_MODE = false;
    static inline bool UserPropertyIsEnable = true;

    // The facade, made and started on first use; null only when no scene is running.
    static KorvoSdk* Instance();
    static bool HasInstance();
    // Forgets the facade (the next Instance makes a new one); the old component stays.
    static void SetInstanceNull();
    static AppChannel Channel();
    // "[KORVO_ENGINE] " + content to the info log while LOG_MODE is on.
    static void Log(std::string_view content);
    // How the SDK log writes a token or key: whether it is set, never its value.
    static std::string SecretText(std::string_view value);
    static const KorvoClassRegistry::ClassInfo* GetTypeByFullName(std::string_view fullName);
    static void InvokeIOSPauseEvent(bool isPause);
    static void InvokeOnCloudArchiveSyncBegin();
    static void InvokeOnCloudArchiveSyncEnd();
    // An address callback that turns an empty address into "127.0.0.1".
    static TextAction LoopbackWhenEmpty(TextAction success);
    // A flat list of alternating keys and values as a record; empty keys and a trailing key drop.
    static KVItems ObjectsToKvItems(const std::vector<KVValue>* keyValues);
    static std::vector<RankResponseInfo> ConvertToRankData(const std::vector<RankResponseInfo>& infos);

    bool IsDevelopment() const { return false; }
    VentoHttpClient* GetVentoHttpClient();
    int GetChannelName();
    std::string GetVersionCode();
    bool UseLocalHostCloudArchiveServer();
    const KorvoClassRegistry::ClassInfo* GetType(std::string_view typeName);
    // An object of the named class as a T; null and `error` when the class is missing or no T.
    template <class T> std::shared_ptr<T> CreateInstance(const std::string& className, std::string& error);
    // Runs the callback after `delay` seconds of scaled game time.
    void StartDelayedCallback(float delay, Action callback);
    void WaitTo(float time, Action callback);
    // The channel adapter, for tests and tools; game code goes through the operations.
    BaseSdk* Adapter() const { return _sdk.get(); }

    // Start-up and login.
    void InitSdk(Action success, Action fail);
    void LoginGoogle(std::function<void(const std::string& uid, const std::string& name)> success, Action fail);
    void Login(Action success, Action fail);

    // Rewarded video. The callbacks of the last request are kept for adapters that report the
    // outcome to the facade instead of calling them.
    void ShowVideo(const std::string& sceneName, Action success, Action fail);
    bool GetVideoFlag();
    bool HasVideo();  // deprecated: GetVideoFlag
    bool IsClickTriggerVideo();
    void OnRewardVideoCallBack(bool success);
    void InvokeVideoSuccess();
    void InvokeVideoFail();

    // Interstitials.
    bool GetIntersFlag();
    bool HasInters();  // deprecated: GetIntersFlag
    void ShowInters(const std::string& sceneName, Action onClose);
    void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
    void OnExtraCallBack(int code, const std::string& data);

    void ShowBanner(BannerType bannerType);
    void HideBanner();

    // Native and big native.
    bool GetNativeFlag();
    void ShowNativeAd(const std::string& scene, Action onClose = nullptr);
    void HideNative();
    bool GetBigNativeFlag();
    bool HasBigNative();  // deprecated: GetBigNativeFlag
    void ShowBigNative();
    void ShowBigNative(const std::string& scene);
    void HideBigNative();

    // Other advert kinds.
    void ShowFloatIconAd(float posX, float posY);
    void HideFloatIcon();
    bool GetTemplateAdFlag();
    void ShowTemplateAd(const std::string& scene);
    void HideTemplateAd();
    bool GetNativeIconFlag();
    void ShowNativeIcon(const std::string& scene, float spx, float spy);
    void HideNativeIcon();
    bool GetNativeIcon2Flag();
    void ShowNativeIcon2(const std::string& scene, float spx, float spy);
    void HideNativeIcon2();
    bool GetBlockFlag();
    void ShowBlock(const std::string& scene);
    void HideBlock();
    bool GetPatchAdFlag();
    void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                     float heightNormalize);
    void HidePatchAd();

    void ShowRewardInters(const std::string& sceneName, Action success, Action fail);
    bool GetRewardIntersFlag();
    bool HasRewardInters();

    bool HasExit();
    void Exit();
    bool IsSupportExitRetention();
    void PopUpExitRetention();
    bool HasGameCounsel();

    void OpenReview();
    void OpenNativeReview();
    void OpenStore(const std::string& pkm);

    // Device and user.
    std::string GetNetWorkCountryIso();
    DeviceType GetDeviceType();
    NetworkType GetNetworkType();
    std::string GetSDKUserID();
    std::string GetSdkUID();
    std::optional<std::string> GetSDKUserPicUrl();
    std::string GetDeviceUniqueID();
    glm::vec2 GetMiniGameScreenSize();
    DeviceInfo GetDeviceInfo();
    glm::vec4 GetSafeArea();
    void PhoneVibrate(const std::string& type);
    void OpenWifiSettings();
    void OpenPhoneSettings();

    // Privacy options (the consent form on regions that require one).
    void ShowPrivacy();
    bool IsEURegion();
    bool IsSupportPrivacyBtn();

    // Screen recording.
    bool CanRecord();
    bool StartRecord();
    bool StopRecord();
    float GetRecordDuration();
    bool CanShareRecord();
    void ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                     const std::vector<std::string>& topics);
    void ClearRecord();

    // Customer service, shortcut, common use.
    void OpenCustomerServiceConversation(Action success, Action fail);
    bool HasCustomerServiceConversation();
    void OpenCustomerService(Action success, Action fail);
    bool HasCustomerService();
    bool IsSupportShortcut();
    void CreateShortcut(Action success, Action fail);
    bool IsSupportCommonUse();
    void AddCommonUse(Action success, Action fail);

    // Purchases and gifts; results reach the purchase receiver through the adapter's listener.
    void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc);
    void RequestProductInfo(RequestProductInfoResult complete);
    void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
    void RestoreCompletedPayInfo(Action success, TextAction fail);
    void Gift(const std::string& giftCode);
    bool CanGift();

    // Analytics. A one-entry event without a value sends 1.
    void Track(const std::string& eventName, const std::string& field, const KVValue& value = {},
               EventLevel level = EventLevel::Level_0);
    void Track(const std::string& eventName, const KVItems& items, EventLevel level = EventLevel::Level_0);
    void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<KVValue>& keyValues);
    void DoEventMultiple(const std::string& eventName, const std::vector<KVValue>& keyValues);
    void TrackUserProperty(const KVItems& items);
    void TrackUserProperty(const std::string& property, const KVValue& value);
    void SetUserProperty(const KVItems& items);
    void SetUserProperty(const std::vector<KVValue>& data);
    void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);

    // Sharing.
    void Share(const KVItems& dictionary, Action success, CodeTextAction fail);
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result);
    void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                           const std::string& query, Action success);
    void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                          const std::string& taskId, const std::string& ext, Action success);
    void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action success,
                         TextAction fail);
    void GetShareTaskDetail(const std::string& taskId, ResultAction<std::vector<ShareTaskDetailInfo>> success, TextAction fail);

    // Game club.
    std::shared_ptr<IWeChatGameClubBtn> CreateWeChatGameClubButton(int left, int top, int width, int height,
                                                                   const std::string& imageUrl);
    void GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                               ResultAction<std::optional<std::vector<GameClubDataByType>>> success, TextAction fail);
    void GetWeChatGameClubDataJoinTime(std::function<void(std::int64_t)> success, TextAction fail);
    void GetWeChatGameClubDataPostLikeNumber(std::function<void(std::int64_t)> success, TextAction fail);
    void GetWeChatGameClubDataPostPublishNumber(std::function<void(std::int64_t)> success, TextAction fail);

    // Ranking.
    void GetRankData(const RankData& rankData, ResultAction<std::vector<RankResponseInfo>> success, TextAction fail);
    void UploadUserRankData(const UpScore& upScore, Action success, TextAction fail);
    void SetImRankData(const ImRankData& imRankData, BoolTextAction action);
    void ShowImRankList(const ImRankListInfo& imRankListInfo, BoolTextAction action);

    // Remote configuration: `complete` gets the adapter's answer, or empty text once `timeOut`
    // seconds of scaled game time have passed, whichever comes first, and only once.
    void RequestRemoteConfig(TextAction complete, float timeOut);
    void GetGameJson(const std::string& matchVersion, TextAction onDataReceived);
    void GetFeatureWhitelist(ResultAction<std::vector<std::string>> success, Action fail);

    // HTTP, time and region.
    void HttpGet(const std::string& url, ResultAction<HttpGetSuccessResult> success, TextAction fail,
                 const HttpHeader& header, int timeOut);
    void HttpPost(const std::string& url, const std::string& data, ResultAction<HttpPostSuccessResult> success,
                  TextAction fail, const HttpHeader& header, int timeOut);
    void GetNTP(std::function<void(std::int64_t seconds)> success, TextAction fail);
    void GetIp(TextAction success, TextAction fail);
    bool IsSeaApp();

    // Cloud saves: the local simulation on channels without them.
    void CloudArchive_Initialize(Action success, TextAction fail);
    void CloudArchive_GetKeys(ResultAction<CloudArchiveGetKeysResult> success, TextAction fail);
    void CloudArchive_GetData(const std::string& key, ResultAction<CloudArchiveGetDateResult> success, TextAction fail);
    void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
    void CloudArchive_UploadSync();

    int ShowToast(const std::string& text, bool blocksRaycasts, float duration);

    // Mini-game and feed features.
    bool HasMoreGame();
    void OpenMoreGame();
    bool GetSpecialGameSwitch();
    bool IsEnterFromSidebar();
    bool IsSupportSidebar();
    void NavigateToSidebar(Action success, TextAction fail);
    void SkipSubscribePage();
    void RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                 ResultAction<std::map<std::string, std::string>> success, CodeTextAction fail);
    std::optional<FeedDirectPlayInfo> GetLaunchInfoForFeedDirectPlay();
    void ReportGameReadyForFeedDirectPlay(std::int64_t costTimeMs);
    void CheckSubscribeStatusForFeedDirectPlay(int scene, bool isAllScene, std::function<void(bool)> success,
                                               CodeTextAction failed);
    void RequestSubscribeForFeedDirectPlay(int scene, const std::vector<std::string>& contentIds, bool isAllScene,
                                           std::function<void(bool)> success, CodeTextAction failed);
    void GetSubsidyInfo(ResultAction<SubsidyInfoResult> success, TextAction fail);

    // Play Games.
    void LoginGooglePlayGame(ResultAction<LoginGooglePlayGameResult> callback);
    void LoadSnapshot(ResultAction<LoadSnapshotResult> callback);
    void SaveSnapshot(const std::string& data, ResultAction<SaveSnapshotResult> callback);
    void SubmitScore(const std::string& leaderboardId, std::int64_t score);
    void ShowLeaderboard(const std::string& leaderboardId);
    void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                           LeaderboardCollection leaderboardCollection,
                                           ResultAction<CurrentPlayerLeaderboardScoreLoadResult> callback);
    void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection leaderboardCollection,
                       int maxResults, bool forceReload, ResultAction<TopScoresLoadResult> callback);
    void ShowAchievements();
    void UnlockAchievement(const std::string& achievementId);
    void IncrementAchievement(const std::string& achievementId, int incrementValue);

    // Push, cross-promotion, update.
    bool IsRequirePushPermission();
    void OpenPush();
    std::string GetPushRewardMessage(const std::string& key);
    std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
    void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
    std::string GetCrossRewardMessage(const std::string& key);
    bool IsAvailableNewVersion();
    void StartUpdateNewVersion();

    // Asset delivery and packaged files.
    void RequestAssetDelivery(const std::string& packName, std::function<void(const std::string& code, const std::string& data)> action);
    std::string GetAssetPath(const std::string& packName);
    void RemovePack(const std::string& packName);
    void CancelPack(const std::string& packName);
    std::vector<std::string> GetAAAndroidBundleFiles();
    std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    void SetInOutCallback(TextAction callback);

private:
    void Init();
    void InitializeLocalHostCloudArchiveServer();
    void TryOpenDebugMode();
    void BuildSdkInstance();
    void GameClubLookup(std::int64_t dataType, std::function<void(std::int64_t)> success, TextAction fail);

    Action _videoSuccess, _videoFail;
    Action _intersClose;
    Action _interOnShow;
    std::shared_ptr<BaseSdk> _sdk;
    std::shared_ptr<BaskSdkListener> _sdkListener;
    engine::Ref<LocalHostCloudArchiveServer> _localHostCloudArchiveServer;
    engine::Ref<VentoHttpClient> _httpClient;

    static inline engine::Ref<KorvoSdk> _instance;
    static inline std::recursive_mutex _lock;
};

template <class T> std::shared_ptr<T> KorvoSdk::CreateInstance(const std::string& className, std::string& error) {
    const KorvoClassRegistry::ClassInfo* info = GetType(className);
    std::shared_ptr<KorvoObject> made = info && info->create ? std::shared_ptr<KorvoObject>(info->create()) : nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(made);
    if (!typed)
        error = className + " 不可转为 " + engine::ShortTypeName(engine::DemangledTypeName(typeid(T))) + ",请检查是否引入" + className;
    return typed;
}

}  // namespace Korvo
