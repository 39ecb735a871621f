/*
 * Declares the abstract adapter through which one channel's services reach the game: ads, login,
 * payment, sharing, analytics, cloud saves and HTTP. An adapter must supply OnCreate() and
 * InitSdk(); the other virtuals have a default, so features are taken over one at a time. Answers
 * come back by return value, by the callbacks passed into a call, or through the stored
 * BaskSdkListener, which carries purchase and gift results. That listener and the HTTP runner are
 * the state this class adds. CommonTool reads GetChannelName() through the facade, while DemoSdk
 * overrides just the start-up and login calls.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "sdk/KVItems.h"
#include "sdk/KorvoObject.h"
#include "sdk/MiniGameRecords.h"
#include "sdk/SdkCallbacks.h"
#include "sdk/SdkEnums.h"
#include "sdk/SdkRecords.h"

namespace Korvo {

class BaskSdkListener;
class IWeChatGameClubBtn;
class VentoHttpClient;

using RequestProductInfoResult = std::function<void(bool success, const std::vector<ProductInfo>& infos)>;
using RequestSubscribeStatesResult = std::function<void(bool success, const std::vector<SubscribeState>& states)>;

// The base of every channel adapter: the whole operation set the facade forwards to, each with
// a neutral default that logs what it does not do and answers false, nothing, an empty value
// or the failure callback. An adapter overrides what its channel provides. A few defaults do
// real work for every adapter: HTTP, the toast, the overseas rule, server time and address,
// device identifiers, packaged asset listing and the safe area.
class BaseSdk : public virtual KorvoObject {
public:
    // Declared without a body because VentoHttpClient is incomplete in this header and releasing
    // _httpClient may need the full type. As an override of a virtual destructor, it also runs
    // when an adapter is deleted through a base pointer.
    ~BaseSdk() override;

    // The adapter's HTTP runner, made on first use and kept across scene loads.
    VentoHttpClient* GetVentoHttpClient();
    // Returns a reference to the member, so what it refers to changes with the next
    // SetSdkListener. Copy the shared_ptr where a listener must outlive a replacement, and test it
    // for null, since it is empty until one is set.
    const std::shared_ptr<BaskSdkListener>& SdkListener() const { return sdkListener; }
    // Replaces the listener and drops the adapter's share of the old one, which is destroyed if
    // nobody else holds it. A null pointer is accepted and leaves the adapter without a receiver.
    void SetSdkListener(std::shared_ptr<BaskSdkListener> listener) { sdkListener = std::move(listener); }
    void OnCreate(std::shared_ptr<BaskSdkListener> listener);

    // Overriding this in an adapter hides the overload above that takes a listener. Call that one
    // through a BaseSdk pointer or reference, or add a using declaration to the adapter; on a
    // DemoSdk variable, for example, OnCreate(listener) does not compile.
    virtual void OnCreate() = 0;
    // The callback may run before this call returns, as it does in DemoSdk, so a caller must have
    // its own state ready before calling and must not assume a later frame.
    virtual void InitSdk(Action success, Action fail) = 0;
    // Unlike Login, success carries the user's id and name, so the caller gets the identity with
    // the callback and needs no second query.
    virtual void LoginGoogle(std::function<void(const std::string& uid, const std::string& name)> success, Action fail);
    virtual void Login(Action success, Action fail);
    virtual void ShowVideo(const std::string& sceneName, Action success, Action fail);
    // Availability is a separate question from showing. An adapter that overrides ShowVideo needs
    // to override this too, because callers that ask first are stopped by the default answer of
    // false. The same holds for the other pairs of a query and a show call below.
    virtual bool HasVideo();
    virtual bool IsClickTriggerVideo();
    virtual bool HasInters();
    virtual void ShowInters(const std::string& scene, Action onClose);
    virtual void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
    virtual void ShowBanner(BannerType bannerType);
    virtual void HideBanner();
    virtual bool HasBigNative();
    virtual void HideBigNative();
    virtual void ShowBigNative(const std::string& scene);
    virtual bool HasNative();
    virtual void ShowNativeAd(const std::string& scene);
    // A separate virtual from the form without onClose, so overriding one leaves the other at its
    // default. An adapter that shows native ads has to cover both, and overriding just one hides
    // the other from calls made on the adapter's own type.
    virtual void ShowNativeAd(const std::string& scene, Action onClose);
    virtual void HideNative();
    virtual void ShowFloatIconAd(float posX, float posY);
    virtual void HideFloatIcon();
    virtual bool GetTemplateAdFlag();
    virtual void ShowTemplateAd(const std::string& scene);
    virtual void HideTemplateAd();
    virtual bool GetNativeIconFlag();
    virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon();
    virtual bool GetNativeIcon2Flag();
    virtual void ShowNativeIcon2(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon2();
    virtual bool GetBlockFlag();
    virtual void ShowBlock(const std::string& scene);
    virtual void HideBlock();
    virtual bool GetPatchAdFlag();
    virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                             float widthNormalize, float heightNormalize);
    virtual void HidePatchAd();
    virtual bool IsSupportExitRetention();
    virtual void PopUpExitRetention();
    virtual bool HasExit();
    virtual void Exit();
    // Returned as int, so comparisons need a cast of the enum. CommonTool::IsSeaApp compares it
    // with ChannelName::HuaWei_Sea on the Pelk and Android_Light channels, so an override there
    // also decides which server-time sources HttpApi uses.
    virtual int GetChannelName();  // a ChannelName code
    virtual bool HasGameCounsel();
    virtual void OpenReview();
    virtual void OpenNativeReview();
    virtual void OpenStore(const std::string& pkm);
    // None means that there is no answer, which a caller can tell apart from an empty string. The
    // optional identifiers below follow the same rule, so test them before use.
    virtual std::optional<std::string> GetNetWorkCountryIso();
    virtual DeviceType GetDeviceType();
    virtual NetworkType GetNetworkType();
    virtual std::optional<std::string> GetSDKUserID();
    virtual std::optional<std::string> GetSdkUID();
    virtual std::optional<std::string> GetSDKUserPicUrl();
    virtual std::optional<std::string> GetDeviceUniqueID();
    virtual glm::vec2 GetMiniGameScreenSize();  // (width, height) in pixels
    virtual bool CanRecord();
    virtual bool StartRecord();
    virtual bool StopRecord();
    virtual float GetRecordDuration();
    virtual bool CanShareRecord();
    // Three separate endings: a user who backs out is reported through cancel and not through
    // fail, so the caller can stay silent on a cancel and show a message on an error.
    virtual void ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                             const std::vector<std::string>& topics);
    virtual void ClearRecord();
    virtual void OpenCustomerServiceConversation(Action success, Action fail);
    virtual bool HasCustomerServiceConversation();
    virtual void OpenCustomerService(Action success, Action fail);
    virtual bool HasCustomerService();
    virtual bool IsSupportShortcut();
    virtual void CreateShortcut(Action success, Action fail);
    virtual bool IsSupportCommonUse();
    virtual void AddCommonUse(Action success, Action fail);
    // Takes no callback. The outcome goes to the receiver behind SdkListener() by
    // InvokeOnPayResult, so the listener has to be set before a purchase starts or there is nobody
    // to tell.
    virtual void Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc);
    virtual void RestoreCompletedPayInfo(Action success, TextAction fail);
    // The flag and the list are separate answers: true with an empty list means that the request
    // worked and found no products, while false means that the list must not be used.
    virtual void RequestProductInfo(RequestProductInfoResult complete);
    virtual void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
    // Like Pay, this has no callback; a gift's outcome travels through InvokeOnGiftResult on the
    // listener.
    virtual void Gift(const std::string& giftCode);
    virtual bool CanGift();
    // The type of value picks the overload. A string literal goes to this one, an int or a float
    // to its own, but a double such as 1.5 or a 64-bit integer is ambiguous between int and float
    // and does not compile without a cast. An adapter should override all three together, since
    // overriding one hides the rest.
    virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
    virtual void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
    virtual void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    // Takes the level before the values, whereas the KVItems form of DoEventMultiple takes it
    // last. The flat-list DoEventMultiple below has no level parameter at all.
    virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<KVValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const std::vector<KVValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void SetUserProperty(const std::vector<KVValue>& data);
    virtual void SetUserProperty(const KVItems& items);
    virtual void TrackUserProperty(const KVItems& items);
    virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);
    virtual void Share(const KVItems& dictionary, Action success, CodeTextAction fail);
    // The single callback has no arguments, so it cannot tell a completed share from an abandoned
    // one. Use Share where a failure code and text are needed.
    virtual void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result);
    virtual void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                   const std::string& query, Action success);
    virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                  const std::string& taskId, const std::string& ext, Action success);
    virtual std::shared_ptr<IWeChatGameClubBtn> CreateWeChatGameClubButton(int left, int top, int width, int height,
                                                                           const std::string& imageUrl);
    // An absent list (none) is how a channel says it has no data.
    virtual void GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                                       ResultAction<std::optional<std::vector<GameClubDataByType>>> success,
                                       TextAction fail);
    virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                 Action success, TextAction fail);
    virtual void GetShareTaskDetail(const std::string& taskId, ResultAction<std::vector<ShareTaskDetailInfo>> success,
                                    TextAction fail);
    virtual void GetRankData(const RankData& rankData, ResultAction<std::vector<RankResponseInfo>> success, TextAction fail);
    virtual void UploadUserRankData(const UpScore& upScore, Action success, TextAction fail);
    virtual void RequestRemoteConfig(TextAction complete);
    virtual void HttpPost(const std::string& url, const std::string& data, ResultAction<HttpPostSuccessResult> success,
                          TextAction fail, const HttpHeader& header, int timeOut);
    // HttpApi's server-time chain sends its requests through the facade's HttpGet and goes on only
    // from a callback. An override must therefore end each request with success or fail; if it
    // runs neither, GetServerInfo never answers, and if it runs both, the chain forks.
    virtual void HttpGet(const std::string& url, ResultAction<HttpGetSuccessResult> success, TextAction fail,
                         const HttpHeader& header, int timeOut);
    virtual int ShowToast(const std::string& text, bool blocksRaycasts, float duration);
    virtual void CloudArchive_Initialize(Action success, TextAction fail);
    virtual void CloudArchive_GetKeys(ResultAction<CloudArchiveGetKeysResult> success, TextAction fail);
    virtual void CloudArchive_GetData(const std::string& key, ResultAction<CloudArchiveGetDateResult> success, TextAction fail);
    // Nothing is returned and no callback is taken, so the caller cannot learn from this call
    // whether the data was stored. The caller also supplies the version, a 64-bit value.
    virtual void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
    virtual void CloudArchive_UploadSync();
    // CommonTool::IsSeaApp does not consult this method. Overriding it leaves HttpApi's choice of
    // server-time sources as it was; that choice depends on the app channel and, for two channels,
    // on GetChannelName().
    virtual bool IsSeaApp();
    virtual void GetNTP(std::function<void(std::int64_t seconds)> success, TextAction fail);
    // An empty text can be a valid success: HttpApi::GetIp answers that way for an overseas build
    // with no remembered address. Callers must handle it apart from fail.
    virtual void GetIp(TextAction success, TextAction fail);
    virtual bool HasMoreGame();
    virtual void OpenMoreGame();
    virtual bool GetSpecialGameSwitch();
    virtual bool IsEnterFromSidebar();
    virtual bool IsSupportSidebar();
    virtual void NavigateToSidebar(Action success, TextAction fail);
    virtual void SkipSubscribePage();
    virtual std::vector<std::string> GetAAAndroidBundleFiles();
    virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    virtual void ShowPrivacy();
    virtual bool IsEURegion();
    virtual void GetGameJson(const std::string& matchVersion, TextAction onDataReceived);
    virtual bool IsSupportPrivacyBtn();
    virtual void OpenWifiSettings();
    virtual void OpenPhoneSettings();
    virtual void PhoneVibrate(const std::string& type);
    virtual void GetFeatureWhitelist(ResultAction<std::vector<std::string>> success, Action fail);
    virtual void SetImRankData(const ImRankData& imRankData, BoolTextAction action);
    virtual void ShowImRankList(const ImRankListInfo& imRankListInfo, BoolTextAction action);
    // There is one callback for every outcome, and code is text, so the receiver has to compare
    // strings to tell them apart.
    virtual void RequestAssetDelivery(const std::string& packName,
                                      std::function<void(const std::string& code, const std::string& data)> action);
    virtual std::string GetAssetPath(const std::string& packName);
    virtual void RemovePack(const std::string& packName);
    virtual void CancelPack(const std::string& packName);
    virtual DeviceInfo GetDeviceInfo();
    virtual void GetSubsidyInfo(ResultAction<SubsidyInfoResult> success, TextAction fail);
    // In the returned vector the width is in z and the height in w; neither is the far edge. The
    // right edge is x + z, so an area at x 40 with width 1000 ends at 1040.
    virtual glm::vec4 GetSafeArea();  // (x, y, width, height) in pixels
    virtual void ShowRewardInters(const std::string& sceneName, Action success, Action fail);
    virtual bool HasRewardInters();
    // No separate fail callback exists here or in the snapshot calls below, so a failure has to be
    // read from the result object.
    virtual void LoginGooglePlayGame(ResultAction<LoginGooglePlayGameResult> callback);
    virtual void LoadSnapshot(ResultAction<LoadSnapshotResult> callback);
    virtual void SaveSnapshot(const std::string& data, ResultAction<SaveSnapshotResult> callback);
    virtual void SubmitScore(const std::string& leaderboardId, std::int64_t score);
    virtual void ShowLeaderboard(const std::string& leaderboardId);
    virtual void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                   LeaderboardCollection leaderboardCollection,
                                                   ResultAction<CurrentPlayerLeaderboardScoreLoadResult> callback);
    virtual void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                               LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                               ResultAction<TopScoresLoadResult> callback);
    virtual void ShowAchievements();
    virtual void UnlockAchievement(const std::string& achievementId);
    virtual void IncrementAchievement(const std::string& achievementId, int incrementValue);
    virtual bool IsRequirePushPermission();
    virtual void OpenPush();
    virtual std::string GetPushRewardMessage(const std::string& key);
    virtual std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
    virtual void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
    virtual std::string GetCrossRewardMessage(const std::string& key);
    virtual bool IsAvailableNewVersion();
    virtual void StartUpdateNewVersion();
    virtual void RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                         ResultAction<std::map<std::string, std::string>> success, CodeTextAction fail);
    virtual std::optional<FeedDirectPlayInfo> GetLaunchInfoForFeedDirectPlay();
    virtual void ReportGameReadyForFeedDirectPlay(std::int64_t costTimeMs);
    // The bool passed to success is the answer itself, so false is still a completed query; only
    // failed means that the status could not be found out.
    virtual void CheckSubscribeStatusForFeedDirectPlay(int scene, bool isAllScene, std::function<void(bool)> success,
                                                       CodeTextAction failed);
    virtual void RequestSubscribeForFeedDirectPlay(int scene, const std::vector<std::string>& contentIds, bool isAllScene,
                                                   std::function<void(bool)> success, CodeTextAction failed);
    virtual void SetInOutCallback(TextAction callback);

    // The packaged-asset defaults, shared with the facade when it has no adapter: off Android
    // nothing; on Android the host lists the folder.
    static std::vector<std::string> ListPackagedAssets(const std::string& dir);
    // The distinct file names of the entries ending in ".bundle".
    static std::vector<std::string> BundleFileNames(const std::vector<std::string>& entries);

private:
    // Shared ownership: the adapter keeps the receivers alive for as long as it may report to
    // them. Empty until SetSdkListener or OnCreate with a listener supplies one.
    std::shared_ptr<BaskSdkListener> sdkListener;
    // The owning reference to the HTTP runner. GetVentoHttpClient hands out a plain pointer, which
    // callers must not delete.
    engine::Ref<VentoHttpClient> _httpClient;
};

}  // namespace Korvo
