#include "sdk/BaseSdk.h"

#include <cstdio>
#include <set>

#include "engine/host/Device.h"
#include "engine/host/JavaBridge.h"
#include "engine/log/Log.h"
#include "sdk/BaskSdkListener.h"
#include "sdk/CommonTool.h"
#include "sdk/HttpApi.h"
#include "sdk/KorvoSdk.h"
#include "sdk/SdkFormat.h"
#include "sdk/SimpleWeChatGameClubBtn.h"
#include "sdk/ToastGUI.h"
#include "sdk/VentoHttpClient.h"
#include "sdk/VentoJson.h"

// Every default writes one line through the SDK log before its effect; Say keeps the line and
// the answer of each default on one row.

namespace Korvo {
namespace {

using F = SdkFormat;

void Say(const std::string& line) { KorvoSdk::Log(line); }
template <class R> R Say(R result, const std::string& line) {
    KorvoSdk::Log(line);
    return result;
}

std::string DeviceId() { return engine::Device::DeviceUniqueIdentifier(); }

std::string RectText(const glm::vec4& r) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.z, r.w);
    return buffer;
}

// Header values can carry credentials: the log says only whether each is set.
std::string HeaderText(const HttpHeader& header) {
    KVItems masked;
    for (const auto& [key, value] : header) masked.Set(key, KorvoSdk::SecretText(value));
    return masked.ToJson();
}

std::string ValuesText(const std::vector<KVValue>& values) { return VentoJson::ToJson(values); }

template <class R> void LoginNotPassed(const ResultAction<R>& callback) {
    if (!callback) return;
    R result;
    result.code = static_cast<int>(GooglePlayGameCode::LoginNot);
    result.failMsg = "login no pass";
    callback(result);
}

}  // namespace

BaseSdk::~BaseSdk() = default;

VentoHttpClient* BaseSdk::GetVentoHttpClient() {
    if (!_httpClient) {
        _httpClient.Reset(VentoHttpClient::CreateInstance());
        if (_httpClient) _httpClient->GetGameObject().SetPersistsAcrossScenes(true);
    }
    return _httpClient.Get();
}

void BaseSdk::OnCreate(std::shared_ptr<BaskSdkListener> listener) {
    sdkListener = std::move(listener);
    OnCreate();
}

void BaseSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)>, Action) { Say("[BaseSdk] LoginGoogle 空实现！"); }
void BaseSdk::Login(Action, Action) { Say("[BaseSdk] Login 空实现！"); }
void BaseSdk::ShowVideo(const std::string& sceneName, Action, Action fail) {
    Say("[BaseSdk] ShowVideo 空实现！sceneName：" + sceneName + " 触发失败回调");
    if (fail) fail();
}
bool BaseSdk::HasVideo() { return Say(false, "[BaseSdk] HasVideo 默认返回:false"); }
bool BaseSdk::IsClickTriggerVideo() { return Say(false, "[BaseSdk] IsClickTriggerVideo 默认返回:false"); }
bool BaseSdk::HasInters() { return Say(false, "[BaseSdk] HasInters 默认返回:false"); }
void BaseSdk::ShowInters(const std::string& scene, Action onClose) {
    Say("[BaseSdk] ShowInters  空实现！ sceneName：" + scene);
    Say("[BaseSdk] ShowInters  触发onclose");
    if (onClose) onClose();
}
void BaseSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    Say("[BaseSdk] ShowInterstitial 空实现！sceneName：" + sceneName);
    Say("[BaseSdk] ShowInterstitial  onShow");
    Say("[BaseSdk] ShowInterstitial  onClose");
    if (onShow) onShow();
    if (onClose) onClose();
}
void BaseSdk::ShowBanner(BannerType bannerType) { Say(F::Format("[BaseSdk] ShowBanner  空实现！ bannerType：{0}", {F::Text(bannerType)})); }
void BaseSdk::HideBanner() { Say("[BaseSdk] HideBanner  空实现！"); }
bool BaseSdk::HasBigNative() { return Say(false, "[BaseSdk] HasBigNative  默认返回:false"); }
void BaseSdk::HideBigNative() { Say("[BaseSdk] HideBigNative  空实现！"); }
void BaseSdk::ShowBigNative(const std::string& scene) { Say("[BaseSdk] ShowBigNative  空实现！scene:" + scene + " "); }
bool BaseSdk::HasNative() { return Say(false, "[BaseSdk] HasNative  默认返回:false"); }
void BaseSdk::ShowNativeAd(const std::string& scene) { Say("[BaseSdk] showNative 空实现！ scene：" + scene); }
void BaseSdk::ShowNativeAd(const std::string& scene, Action onClose) {
    Say(F::Format("[BaseSdk] showNative 空实现！ scene：{0} onClose={1}", {scene, F::Callback(static_cast<bool>(onClose))}));
    if (onClose) onClose();
}
void BaseSdk::HideNative() { Say("[BaseSdk] HideNative 空实现！"); }
void BaseSdk::ShowFloatIconAd(float posX, float posY) {
    Say(F::Format("[BaseSdk] ShowFloatIconAd  空实现！posX:{0} posY:{1}", {F::Text(posX), F::Text(posY)}));
}
void BaseSdk::HideFloatIcon() { Say("[BaseSdk] HideFloatIcon  空实现！"); }
bool BaseSdk::GetTemplateAdFlag() { return Say(false, "[BaseSdk] GetTemplateAdFlag  不支持！返回false"); }
void BaseSdk::ShowTemplateAd(const std::string& scene) { Say("[BaseSdk] ShowTemplateAd  空实现！ scene:" + scene); }
void BaseSdk::HideTemplateAd() { Say("[BaseSdk] HideTemplateAd  空实现！"); }
bool BaseSdk::GetNativeIconFlag() { return Say(false, "[BaseSdk] GetNativeIconFlag 默认返回false"); }
void BaseSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    Say(F::Format("[BaseSdk] ShowNativeIcon 空实现！scene:{0} spx:{1}  spy:{2}", {scene, F::Text(spx), F::Text(spy)}));
}
void BaseSdk::HideNativeIcon() { Say("[BaseSdk] HideNativeIcon 空实现！"); }
bool BaseSdk::GetNativeIcon2Flag() { return Say(false, "[BaseSdk] GetNativeIcon2Flag 默认返回false"); }
void BaseSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
    Say(F::Format("[BaseSdk] ShowNativeIcon2 空实现！scene:{0} spx:{1}  spy:{2}", {scene, F::Text(spx), F::Text(spy)}));
}
void BaseSdk::HideNativeIcon2() { Say("[BaseSdk] HideNativeIcon2 空实现！"); }
bool BaseSdk::GetBlockFlag() { return Say(false, "[BaseSdk] GetBlockFlag 默认返回:false"); }
void BaseSdk::ShowBlock(const std::string& scene) { Say("[BaseSdk] ShowBlock 空实现！ scene：" + scene); }
void BaseSdk::HideBlock() { Say("[BaseSdk] HideBlock 空实现！"); }
bool BaseSdk::GetPatchAdFlag() { return Say(false, "[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false"); }
void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float x, float y, float width, float height) {
    Say(F::Format("[BaseSdk] ShowPatchAd 空实现！ scene：{0} type：{1} xNormalize：{2} yNormalize：{3} widthNormalize：{4} "
                  "heightNormalize：{5}",
                  {scene, F::Text(type), F::Text(x), F::Text(y), F::Text(width), F::Text(height)}));
}
void BaseSdk::HidePatchAd() { Say("[BaseSdk] HidePatchAd 空实现！"); }
bool BaseSdk::IsSupportExitRetention() { return Say(false, "[BaseSdk] IsSupportExitRetention 不支持！ 返回false"); }
void BaseSdk::PopUpExitRetention() { Say("[BaseSdk] PopUpExitRetention 不支持，空实现！"); }
bool BaseSdk::HasExit() { return Say(true, "[BaseSdk] HasExit 默认返回：true"); }
void BaseSdk::Exit() {
    Say("[BaseSdk] Exit 默认调用:Application.Quit()");
    engine::Device::Quit();
}
int BaseSdk::GetChannelName() { return Say(static_cast<int>(ChannelName::Unknown), "[BaseSdk] GetChannelName 未实现！  默认返回:Unknown"); }
bool BaseSdk::HasGameCounsel() { return Say(false, "[BaseSdk] HasGameCounsel  默认返回 false"); }
void BaseSdk::OpenReview() { Say("[BaseSdk] OpenReview 不支持！空实现"); }
void BaseSdk::OpenNativeReview() { Say("[BaseSdk] OpenNativeReview 不支持！空实现"); }
void BaseSdk::OpenStore(const std::string&) { Say("[BaseSdk] OpenStore 不支持！空实现"); }
std::optional<std::string> BaseSdk::GetNetWorkCountryIso() {
    return Say(std::optional<std::string>("unknown"), "[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown");
}
DeviceType BaseSdk::GetDeviceType() {
    const DeviceType type = engine::Device::IsAndroid() ? DeviceType::Android : DeviceType::UnKnown;
    return Say(type, F::Format("[BaseSdk] GetDeviceType result：{0}", {F::Text(type)}));
}
NetworkType BaseSdk::GetNetworkType() {
    if (engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable) return NetworkType::NO;
    return Say(NetworkType::UnKnown, F::Format("[BaseSdk] GetNetworkType result：{0}", {F::Text(NetworkType::UnKnown)}));
}
std::optional<std::string> BaseSdk::GetSDKUserID() { return Say(std::optional(DeviceId()), "[BaseSdk] GetSDKUserID=" + DeviceId()); }
std::optional<std::string> BaseSdk::GetSdkUID() { return Say(std::optional(DeviceId()), "[BaseSdk] GetSdkUID=" + DeviceId()); }
std::optional<std::string> BaseSdk::GetSDKUserPicUrl() { return Say(std::optional<std::string>(""), "[BaseSdk] GetSDKUserPicUrl="); }
std::optional<std::string> BaseSdk::GetDeviceUniqueID() {
    return Say(std::optional(DeviceId()), "[BaseSdk] GetDeviceUniqueID=" + DeviceId());
}
glm::vec2 BaseSdk::GetMiniGameScreenSize() {
    const glm::vec2 size(static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight()));
    return Say(size, F::Format("[BaseSdk] GetMiniGameScreenSize={0}", {"(" + F::Text(size.x) + ", " + F::Text(size.y) + ")"}));
}
bool BaseSdk::CanRecord() { return Say(false, "[BaseSdk] CanRecord 不支持！返回false"); }
bool BaseSdk::StartRecord() { return Say(false, "[BaseSdk] StartRecord 不支持！返回false"); }
bool BaseSdk::StopRecord() { return Say(false, "[BaseSdk] StopRecord 不支持！返回false"); }
float BaseSdk::GetRecordDuration() { return Say(0.0f, "[BaseSdk] GetRecordDuration 不支持！返回0"); }
bool BaseSdk::CanShareRecord() { return Say(false, "[BaseSdk] CanShareRecord 不支持！返回false"); }
void BaseSdk::ShareRecord(Action, TextAction fail, Action, const std::string& title, const std::vector<std::string>& topics) {
    Say("[BaseSdk] ShareRecord 不支持！触发失败回调，title：" + title + "  topics：" + F::Json(topics));
    if (fail) fail("no support");
}
void BaseSdk::ClearRecord() { Say("[BaseSdk] ClearRecord 不支持！模拟空实现"); }
void BaseSdk::OpenCustomerServiceConversation(Action, Action fail) {
    Say("[BaseSdk] OpenCustomerServiceConversation 不支持！触发失败回调");
    if (fail) fail();
}
bool BaseSdk::HasCustomerServiceConversation() { return Say(false, "[BaseSdk] HasCustomerServiceConversation 不支持！返回false"); }
void BaseSdk::OpenCustomerService(Action, Action fail) {
    Say("[BaseSdk] OpenCustomerService 不支持！触发失败回调");
    if (fail) fail();
}
bool BaseSdk::HasCustomerService() { return Say(false, "[BaseSdk] HasCustomerService 不支持！返回false"); }
bool BaseSdk::IsSupportShortcut() { return Say(false, "[BaseSdk] IsSupportShortcut 不支持！返回false"); }
void BaseSdk::CreateShortcut(Action, Action fail) {
    Say("[BaseSdk] CreateShortcut 不支持！ 触发失败回调");
    if (fail) fail();
}
bool BaseSdk::IsSupportCommonUse() { return Say(false, "[BaseSdk] IsSupportCommonUse 不支持！返回false"); }
void BaseSdk::AddCommonUse(Action, Action fail) {
    Say("[BaseSdk] AddCommonUse 不支持！ 触发失败回调");
    if (fail) fail();
}
void BaseSdk::Pay(int, const std::string& productId, const std::string& productName, const std::string& productDesc) {
    Say("[BaseSdk] Pay 未实现！ 模拟购买失败 productId：" + productId + " productName：" + productName +
        " productDesc：" + productDesc);
}
void BaseSdk::RestoreCompletedPayInfo(Action, TextAction fail) {
    Say("[BaseSdk] RestoreCompletedTransactions 不支持! 默认触发失败回调");
    if (fail) fail("no support in  current app channel");
}
void BaseSdk::RequestProductInfo(RequestProductInfoResult complete) {
    Say("[BaseSdk] RequestProductInfo 不支持！触发失败回调");
    if (complete) complete(false, {});
}
void BaseSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
    Say(F::Format("[BaseSdk] RequestSubscribeStates 不支持！触发失败回调 requestNew：{0}", {F::Text(requestNew)}));
    if (complete) complete(false, {});
}
void BaseSdk::Gift(const std::string& giftCode) { Say("[BaseSdk] Gift 不支持！ giftCode:" + giftCode); }
bool BaseSdk::CanGift() { return Say(false, "[BaseSdk] CanGift 不支持！ 返回false"); }
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
    Say(F::Format("[BaseSdk] DotEvent  未实现！  eventName：{0}  field:{1} value:{2} level:{3}", {eventName, field, value, F::Text(level)}));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
    DotEvent(eventName, field, F::Text(value), level);
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    DotEvent(eventName, field, F::Text(value), level);
}
void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<KVValue>& keyValues) {
    Say(F::Format("[BaseSdk] DoEventMultipleWithLevel  未实现！  eventName：{0}  level:{1} keyValues:{2}",
                  {eventName, F::Text(level), ValuesText(keyValues)}));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const std::vector<KVValue>& keyValues) {
    Say("[BaseSdk] DoEventMultiple  未实现！  eventName：" + eventName + " keyValues:" + ValuesText(keyValues));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Say(F::Format("[BaseSdk] DoEventMultiple  未实现！  eventName：{0} items:{1} level:{2}", {eventName, items.ToJson(), F::Text(level)}));
}
void BaseSdk::SetUserProperty(const std::vector<KVValue>& data) { Say("[BaseSdk] SetUserProperty  未实现！  data：" + ValuesText(data) + " "); }
void BaseSdk::SetUserProperty(const KVItems& items) { Say("[BaseSdk] SetUserProperty  未实现！  items：" + items.ToJson() + " "); }
void BaseSdk::TrackUserProperty(const KVItems& items) { Say("[BaseSdk] TrackUserProperty  未实现！  items：" + items.ToJson()); }
void BaseSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Say(F::Format("[BaseSdk] Track  未实现！ eventName：{0} items：{1} level：{2}", {eventName, items.ToJson(), F::Text(level)}));
}
void BaseSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
    Say(F::Format("[BaseSdk] TrackSpecial  未实现！ eventName：{0} items：{1} level：{2}",
                  {F::Text(eventName), items.ToJson(), F::Text(level)}));
}
void BaseSdk::Share(const KVItems& dictionary, Action, CodeTextAction fail) {
    Say("[BaseSdk] Share  不支持！ dictionary：" + dictionary.ToJson());
    if (fail) fail(-1, "不支持分享");
}
void BaseSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action) {
    Say("[BaseSdk] ShareApp  不支持！ title：" + title + " imageUrl：" + imageUrl + " imageUrlId:" + imageUrlId);
}
void BaseSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    Say("[BaseSdk] SetShareStyle  不支持！ title：" + title + " imageUrl：" + imageUrl + " imageUrlId:" + imageUrlId);
}
void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& query, Action) {
    Say("[BaseSdk] ShareAppWithQuery  不支持！ title：" + title + " imageUrl：" + imageUrl + " imageUrlId:" + imageUrlId +
        " query:" + query);
}
void BaseSdk::ShareAppWithTask(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&, Action) {
    Say("[BaseSdk] ShareAppWithTask  不支持！");
}
std::shared_ptr<IWeChatGameClubBtn> BaseSdk::CreateWeChatGameClubButton(int left, int top, int width, int height,
                                                                        const std::string& imageUrl) {
    Say(F::Format("[BaseSdk] CreateWeChatGameClubButton  不支持！返回模拟按钮 left：{0} top：{1} width:{2} height：{3} imageUrl：{4}",
                  {F::Text(left), F::Text(top), F::Text(width), F::Text(height), imageUrl}));
    return std::make_shared<SimpleWeChatGameClubBtn>();
}
void BaseSdk::GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>&,
                                    ResultAction<std::optional<std::vector<GameClubDataByType>>>, TextAction fail) {
    Say("[BaseSdk] GetWeChatGameClubData  不支持！默认触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action,
                              TextAction fail) {
    Say("[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:" + taskId + " fromUid:" + fromUid + ",ext:" + ext + " ");
    if (fail) fail("not support");
}
void BaseSdk::GetShareTaskDetail(const std::string& taskId, ResultAction<std::vector<ShareTaskDetailInfo>>, TextAction fail) {
    Say("[BaseSdk] GetShareTaskDetail,taskId:" + taskId + "  不支持！ 默认触发失败回调");
    if (fail) fail("not support");
}
void BaseSdk::GetRankData(const RankData&, ResultAction<std::vector<RankResponseInfo>>, TextAction fail) {
    Say("[BaseSdk] GetRankData 不支持！ 默认触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::UploadUserRankData(const UpScore&, Action, TextAction fail) {
    Say("[BaseSdk] UploadUserRankData, 不支持！ 默认触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::RequestRemoteConfig(TextAction complete) {
    Say("[BaseSdk] RequestRemoteConfig  不支持！ 返回空");
    if (complete) complete("");
}
void BaseSdk::HttpPost(const std::string& url, const std::string& data, ResultAction<HttpPostSuccessResult> success,
                       TextAction fail, const HttpHeader& header, int timeOut) {
    Say(F::Format("[BaseSdk] HttpPost url:{0} data:{1}  header:{2}", {url, data, HeaderText(header)}));
    if (VentoHttpClient* client = GetVentoHttpClient()) client->Post(url, data, std::move(success), std::move(fail), header, timeOut);
    else if (fail) fail("no scene for the http client");
}
void BaseSdk::HttpGet(const std::string& url, ResultAction<HttpGetSuccessResult> success, TextAction fail,
                      const HttpHeader& header, int timeOut) {
    Say(F::Format("[BaseSdk] HttpGet url:{0} header:{1}", {url, HeaderText(header)}));
    if (VentoHttpClient* client = GetVentoHttpClient()) client->Get(url, std::move(success), std::move(fail), header, timeOut);
    else if (fail) fail("no scene for the http client");
}
int BaseSdk::ShowToast(const std::string& text, bool, float duration) {
    Say(F::Format("[BaseSdk] ShowToast text:{0} duration:{1}", {text, F::Text(duration)}));
    ToastGUI* toast = ToastGUI::Instance();
    return toast ? toast->ShowToast(text, duration) : 0;
}
void BaseSdk::CloudArchive_Initialize(Action success, TextAction) {
    Say("[BaseSdk] CloudArchive_Initialize  默认初始化成功！");
    if (success) success();
}
void BaseSdk::CloudArchive_GetKeys(ResultAction<CloudArchiveGetKeysResult>, TextAction fail) {
    Say("[BaseSdk] CloudArchive_GetKeys  不支持！触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::CloudArchive_GetData(const std::string& key, ResultAction<CloudArchiveGetDateResult>, TextAction fail) {
    Say("[BaseSdk] CloudArchive_GetData 不支持！ key:" + key + " 触发失败回调");
    if (fail) fail("no support");
}
void BaseSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
    Say(F::Format("[BaseSdk] CloudArchive_SetData 不支持！ key:{0} version:{1} content:{2}", {key, F::Text(static_cast<long long>(version)), content}));
}
void BaseSdk::CloudArchive_UploadSync() { Say("[BaseSdk] CloudArchive_UploadSync 不支持！"); }
bool BaseSdk::IsSeaApp() {
    const bool flag = CommonTool::IsSeaApp();
    return Say(flag, F::Format("[BaseSdk] IsSeaApp flag = {0}", {F::Text(flag)}));
}
void BaseSdk::GetNTP(std::function<void(std::int64_t)> success, TextAction fail) {
    Say("[BaseSdk] GetNTP");
    HttpApi::GetNTP(std::move(success), std::move(fail));
}
void BaseSdk::GetIp(TextAction success, TextAction fail) {
    Say("[BaseSdk] GetIp");
    HttpApi::GetIp(KorvoSdk::LoopbackWhenEmpty(std::move(success)), std::move(fail));
}
bool BaseSdk::HasMoreGame() { return Say(false, "[BaseSdk] HasMoreGame 不支持，返回false"); }
void BaseSdk::OpenMoreGame() { Say("[BaseSdk] OpenMoreGame 默认不实现"); }
bool BaseSdk::GetSpecialGameSwitch() { return Say(false, "[BaseSdk] GetSpecialGameSwitch 不支持,返回false"); }
bool BaseSdk::IsEnterFromSidebar() { return Say(false, "[BaseSdk] IsEnterFromSidebar 不支持,返回false"); }
bool BaseSdk::IsSupportSidebar() { return Say(false, "[BaseSdk] IsSupportSidebar 不支持,返回false"); }
void BaseSdk::NavigateToSidebar(Action, TextAction fail) {
    Say("[BaseSdk] NavigateToSidebar 不支持，触发失败回调");
    if (fail) fail("not support");
}
void BaseSdk::SkipSubscribePage() { Say("[BaseSdk] SkipSubscribePage 空实现"); }
std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() { return BundleFileNames(GetAndroidAssetsFiles("aa/Android")); }
std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string& dir) { return ListPackagedAssets(dir); }
void BaseSdk::ShowPrivacy() { Say("[BaseSdk] ShowPrivacy 空实现!"); }
bool BaseSdk::IsEURegion() { return Say(false, "[BaseSdk] IsEURegion 不支持! 默认返回false"); }
void BaseSdk::GetGameJson(const std::string&, TextAction) { Say("[BaseSdk] GetGameJson 空实现!"); }
bool BaseSdk::IsSupportPrivacyBtn() { return Say(false, "[BaseSdk] IsSupportPrivacyBtn 不支持! 默认返回false"); }
void BaseSdk::OpenWifiSettings() { Say("[BaseSdk] OpenWifiSettings 空实现!"); }
void BaseSdk::OpenPhoneSettings() { Say("[BaseSdk] OpenPhoneSettings 空实现!"); }
void BaseSdk::PhoneVibrate(const std::string&) { Say("[BaseSdk] Vibrate 空实现!"); }
void BaseSdk::GetFeatureWhitelist(ResultAction<std::vector<std::string>>, Action fail) {
    Say("[BaseSdk] GetFeatureWhitelist 空实现!");
    if (fail) fail();
}
void BaseSdk::SetImRankData(const ImRankData&, BoolTextAction action) {
    Say("[BaseSdk] SetImRankData 空实现!");
    if (action) action(false, "SetImRankData 空实现!");
}
void BaseSdk::ShowImRankList(const ImRankListInfo&, BoolTextAction action) {
    Say("[BaseSdk] ShowImRankList 空实现!");
    if (action) action(false, "ShowImRankList 空实现!");
}
void BaseSdk::RequestAssetDelivery(const std::string&, std::function<void(const std::string&, const std::string&)> action) {
    Say("[BaseSdk] RequestAssetDelivery 空实现!");
    if (action) action("", "");
}
std::string BaseSdk::GetAssetPath(const std::string&) { return Say(std::string(), "[BaseSdk] GetAssetPath 空实现!"); }
void BaseSdk::RemovePack(const std::string&) { Say("[BaseSdk] RemovePack 空实现!"); }
void BaseSdk::CancelPack(const std::string&) { Say("[BaseSdk] CancelPack 空实现!"); }
DeviceInfo BaseSdk::GetDeviceInfo() {
    DeviceInfo info;
    info.GAID = info.gaid = DeviceId();
    return Say(info, "[BaseSdk] GetDeviceInfo GAID默认取SystemInfo.deviceUniqueIdentifier:" + DeviceId());
}
void BaseSdk::GetSubsidyInfo(ResultAction<SubsidyInfoResult>, TextAction fail) {
    Say("[BaseSdk] GetSubsidyInfo 空实现!");
    if (fail) fail("not support");
}
glm::vec4 BaseSdk::GetSafeArea() {
    const glm::vec4 area = engine::Device::SafeArea();
    return Say(area, F::Format("[BaseSdk] GetSafeArea={0}", {RectText(area)}));
}
void BaseSdk::ShowRewardInters(const std::string& sceneName, Action, Action fail) {
    Say("[BaseSdk] ShowRewardInters 空实现！sceneName：" + sceneName + " 触发失败回调");
    if (fail) fail();
}
bool BaseSdk::HasRewardInters() { return Say(false, "[BaseSdk] HasRewardInters 默认返回:false"); }
void BaseSdk::LoginGooglePlayGame(ResultAction<LoginGooglePlayGameResult> callback) {
    Say("[BaseSdk] LoginGooglePlayGame 空实现 触发失败回调");
    LoginNotPassed(callback);
}
void BaseSdk::LoadSnapshot(ResultAction<LoadSnapshotResult> callback) {
    Say("[BaseSdk] LoadSnapshot 空实现 触发失败回调");
    LoginNotPassed(callback);
}
void BaseSdk::SaveSnapshot(const std::string&, ResultAction<SaveSnapshotResult> callback) {
    Say("[BaseSdk] SaveSnapshot 空实现 触发失败回调");
    LoginNotPassed(callback);
}
void BaseSdk::SubmitScore(const std::string&, std::int64_t) { Say("[BaseSdk] SubmitScore 空实现"); }
void BaseSdk::ShowLeaderboard(const std::string&) { Say("[BaseSdk] ShowLeaderboard 空实现"); }
void BaseSdk::LoadCurrentPlayerLeaderboardScore(const std::string&, LeaderboardTimeSpan, LeaderboardCollection,
                                                ResultAction<CurrentPlayerLeaderboardScoreLoadResult>) {
    Say("[BaseSdk] LoadCurrentPlayerLeaderboardScore 空实现");
}
void BaseSdk::LoadTopScores(const std::string&, LeaderboardTimeSpan, LeaderboardCollection, int, bool,
                            ResultAction<TopScoresLoadResult>) {
    Say("[BaseSdk] LoadTopScores 空实现");
}
void BaseSdk::ShowAchievements() { Say("[BaseSdk] ShowAchievements 空实现"); }
void BaseSdk::UnlockAchievement(const std::string&) { Say("[BaseSdk] UnlockAchievement 空实现"); }
void BaseSdk::IncrementAchievement(const std::string&, int) { Say("[BaseSdk] IncrementAchievement 空实现"); }
bool BaseSdk::IsRequirePushPermission() { return Say(false, "[BaseSdk] IsRequirePushPermission 空实现"); }
void BaseSdk::OpenPush() { Say("[BaseSdk] OpenPush 空实现"); }
std::string BaseSdk::GetPushRewardMessage(const std::string&) { return Say(std::string(), "[BaseSdk] GetPushRewardMessage 空实现"); }
std::vector<CrossInfo> BaseSdk::GetCrossList(const std::string&, int) { return Say(std::vector<CrossInfo>{}, "[BaseSdk] GetCrossList 空实现"); }
void BaseSdk::CrossAction(CrossActionType, const CrossInfo&, const std::string&) { Say("[BaseSdk] CrossAction 空实现"); }
std::string BaseSdk::GetCrossRewardMessage(const std::string&) { return Say(std::string(), "[BaseSdk] GetCrossRewardMessage 空实现"); }
bool BaseSdk::IsAvailableNewVersion() { return Say(false, "[BaseSdk] IsAvailableNewVersion 空实现"); }
void BaseSdk::StartUpdateNewVersion() { Say("[BaseSdk] StartUpdateNewVersion 空实现"); }
void BaseSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds, ResultAction<std::map<std::string, std::string>>,
                                      CodeTextAction) {
    Say(F::Format("[BaseSdk] RequestSubscribeMessage 空实现 tmplIds={0}", {F::Json(tmplIds)}));
}
std::optional<FeedDirectPlayInfo> BaseSdk::GetLaunchInfoForFeedDirectPlay() {
    return Say(std::optional<FeedDirectPlayInfo>(), "[BaseSdk] GetLaunchInfoForFeedDirectPlay 空实现");
}
void BaseSdk::ReportGameReadyForFeedDirectPlay(std::int64_t) { Say("[BaseSdk] ReportGameReadyForFeedDirectPlay 空实现"); }
void BaseSdk::CheckSubscribeStatusForFeedDirectPlay(int, bool, std::function<void(bool)>, CodeTextAction) {
    Say("[BaseSdk] CheckSubscribeStatusForFeedDirectPlay 空实现");
}
void BaseSdk::RequestSubscribeForFeedDirectPlay(int, const std::vector<std::string>&, bool, std::function<void(bool)>,
                                                CodeTextAction) {
    Say("[BaseSdk] RequestSubscribeForFeedDirectPlay 空实现");
}
void BaseSdk::SetInOutCallback(TextAction) { Say("[BaseSdk] SetInOutCallback 空实现"); }

std::vector<std::string> BaseSdk::ListPackagedAssets(const std::string& dir) {
    if (!engine::Device::IsAndroid()) return {};
    // The host lists its packaged assets folder as a JSON array of names.
    const std::string listing = engine::JavaBridge::AsString(engine::JavaBridge::CallActivity("listAssets", {dir}));
    if (listing.empty()) return {};
    std::string error;
    auto names = VentoJson::FromJson<std::vector<std::string>>(listing, &error);
    if (!names) {
        engine::Log::Error("[BaseSdk] GetAndroidAssetsFiles " + dir + " 返回的列表无法解析: " + error);
        return {};
    }
    return *names;
}

std::vector<std::string> BaseSdk::BundleFileNames(const std::vector<std::string>& entries) {
    std::set<std::string> names;
    for (const std::string& entry : entries) {
        if (entry.size() < 7 || entry.compare(entry.size() - 7, 7, ".bundle") != 0) continue;
        const auto slash = entry.find_last_of("/\\");
        names.insert(slash == std::string::npos ? entry : entry.substr(slash + 1));
    }
    return {names.begin(), names.end()};
}

}  // namespace Korvo
