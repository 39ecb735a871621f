// The facade's operations: each forwards to the channel adapter, or gives the neutral result
// on the same line when there is none.

#include "engine/host/Device.h"
#include "engine/log/Log.h"
#include "sdk/ActionHandler.h"
#include "sdk/CommonTool.h"
#include "sdk/HttpApi.h"
#include "sdk/KorvoSdk.h"
#include "sdk/LocalHostCloudArchiveServer.h"
#include "sdk/SimpleWeChatGameClubBtn.h"
#include "sdk/ToastGUI.h"
#include "sdk/VentoHttpClient.h"

namespace Korvo {
namespace {
std::string DeviceId() { return engine::Device::DeviceUniqueIdentifier(); }
}  // namespace

void KorvoSdk::InitSdk(Action success, Action fail) { if (_sdk) _sdk->InitSdk(std::move(success), std::move(fail)); }
void KorvoSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) {
    if (_sdk) _sdk->LoginGoogle(std::move(success), std::move(fail));
}
void KorvoSdk::Login(Action success, Action fail) { if (_sdk) _sdk->Login(std::move(success), std::move(fail)); }

void KorvoSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
    _videoSuccess = success;
    _videoFail = fail;
    if (_sdk) _sdk->ShowVideo(sceneName, std::move(success), std::move(fail));
}
bool KorvoSdk::GetVideoFlag() { return _sdk ? _sdk->HasVideo() : false; }
bool KorvoSdk::HasVideo() {
    engine::Log::Info("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
    return GetVideoFlag();
}
bool KorvoSdk::IsClickTriggerVideo() { return _sdk ? _sdk->IsClickTriggerVideo() : false; }
void KorvoSdk::OnRewardVideoCallBack(bool success) {
    if (success) InvokeVideoSuccess();
    else if (_videoFail) _videoFail();
}
void KorvoSdk::InvokeVideoSuccess() {
    if (_videoSuccess) _videoSuccess();
    OnVideoRewardSuccessEvent();
}
void KorvoSdk::InvokeVideoFail() { if (_videoFail) _videoFail(); }

bool KorvoSdk::GetIntersFlag() { return _sdk ? _sdk->HasInters() : false; }
bool KorvoSdk::HasInters() {
    engine::Log::Info("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
    return GetIntersFlag();
}
void KorvoSdk::ShowInters(const std::string& sceneName, Action onClose) {
    _interOnShow = nullptr;
    _intersClose = onClose;
    if (_sdk) _sdk->ShowInters(sceneName, std::move(onClose));
}
void KorvoSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    _interOnShow = onShow;
    _intersClose = onClose;
    if (_sdk) _sdk->ShowInterstitial(sceneName, std::move(onShow), std::move(onClose));
}
void KorvoSdk::OnExtraCallBack(int code, const std::string&) {
    if (code == static_cast<int>(CallBackCode::IntersOnClose) && _intersClose) _intersClose();
}

void KorvoSdk::ShowBanner(BannerType bannerType) { if (_sdk) _sdk->ShowBanner(bannerType); }
void KorvoSdk::HideBanner() { if (_sdk) _sdk->HideBanner(); }

bool KorvoSdk::GetNativeFlag() { return _sdk ? _sdk->HasNative() : false; }
void KorvoSdk::ShowNativeAd(const std::string& scene, Action onClose) {
    if (!_sdk) return;
    if (onClose) _sdk->ShowNativeAd(scene, std::move(onClose));
    else _sdk->ShowNativeAd(scene);
}
void KorvoSdk::HideNative() { if (_sdk) _sdk->HideNative(); }
bool KorvoSdk::GetBigNativeFlag() { return _sdk ? _sdk->HasBigNative() : false; }
bool KorvoSdk::HasBigNative() {
    engine::Log::Info("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag");
    return GetBigNativeFlag();
}
void KorvoSdk::ShowBigNative() { ShowBigNative("unknown"); }
void KorvoSdk::ShowBigNative(const std::string& scene) { if (_sdk) _sdk->ShowBigNative(scene); }
void KorvoSdk::HideBigNative() { if (_sdk) _sdk->HideBigNative(); }

void KorvoSdk::ShowFloatIconAd(float posX, float posY) { if (_sdk) _sdk->ShowFloatIconAd(posX, posY); }
void KorvoSdk::HideFloatIcon() { if (_sdk) _sdk->HideFloatIcon(); }
bool KorvoSdk::GetTemplateAdFlag() { return _sdk ? _sdk->GetTemplateAdFlag() : false; }
void KorvoSdk::ShowTemplateAd(const std::string& scene) { if (_sdk) _sdk->ShowTemplateAd(scene); }
void KorvoSdk::HideTemplateAd() { if (_sdk) _sdk->HideTemplateAd(); }
bool KorvoSdk::GetNativeIconFlag() { return _sdk ? _sdk->GetNativeIconFlag() : false; }
void KorvoSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) { if (_sdk) _sdk->ShowNativeIcon(scene, spx, spy); }
void KorvoSdk::HideNativeIcon() { if (_sdk) _sdk->HideNativeIcon(); }
bool KorvoSdk::GetNativeIcon2Flag() { return _sdk ? _sdk->GetNativeIcon2Flag() : false; }
void KorvoSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) { if (_sdk) _sdk->ShowNativeIcon2(scene, spx, spy); }
void KorvoSdk::HideNativeIcon2() { if (_sdk) _sdk->HideNativeIcon2(); }
bool KorvoSdk::GetBlockFlag() { return _sdk ? _sdk->GetBlockFlag() : false; }
void KorvoSdk::ShowBlock(const std::string& scene) { if (_sdk) _sdk->ShowBlock(scene); }
void KorvoSdk::HideBlock() { if (_sdk) _sdk->HideBlock(); }
bool KorvoSdk::GetPatchAdFlag() { return _sdk ? _sdk->GetPatchAdFlag() : false; }
void KorvoSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float x, float y, float width, float height) {
    if (_sdk) _sdk->ShowPatchAd(scene, type, x, y, width, height);
}
void KorvoSdk::HidePatchAd() { if (_sdk) _sdk->HidePatchAd(); }

void KorvoSdk::ShowRewardInters(const std::string& sceneName, Action success, Action fail) {
    if (_sdk) _sdk->ShowRewardInters(sceneName, std::move(success), std::move(fail));
}
bool KorvoSdk::GetRewardIntersFlag() { return _sdk ? _sdk->HasRewardInters() : false; }
bool KorvoSdk::HasRewardInters() { return _sdk ? _sdk->HasRewardInters() : false; }

bool KorvoSdk::HasExit() { return _sdk ? _sdk->HasExit() : false; }
void KorvoSdk::Exit() { if (_sdk) _sdk->Exit(); }
bool KorvoSdk::IsSupportExitRetention() { return _sdk ? _sdk->IsSupportExitRetention() : false; }
void KorvoSdk::PopUpExitRetention() { if (_sdk) _sdk->PopUpExitRetention(); }
bool KorvoSdk::HasGameCounsel() { return _sdk ? _sdk->HasGameCounsel() : false; }

void KorvoSdk::OpenReview() { if (_sdk) _sdk->OpenReview(); }
void KorvoSdk::OpenNativeReview() { if (_sdk) _sdk->OpenNativeReview(); }
void KorvoSdk::OpenStore(const std::string& pkm) { if (_sdk) _sdk->OpenStore(pkm); }

std::string KorvoSdk::GetNetWorkCountryIso() { return _sdk ? _sdk->GetNetWorkCountryIso().value_or("") : ""; }
DeviceType KorvoSdk::GetDeviceType() { return _sdk ? _sdk->GetDeviceType() : DeviceType::UnKnown; }
NetworkType KorvoSdk::GetNetworkType() { return _sdk ? _sdk->GetNetworkType() : NetworkType::UnKnown; }
std::string KorvoSdk::GetSDKUserID() { return (_sdk ? _sdk->GetSDKUserID() : std::nullopt).value_or(DeviceId()); }
std::string KorvoSdk::GetSdkUID() { return (_sdk ? _sdk->GetSdkUID() : std::nullopt).value_or(DeviceId()); }
std::optional<std::string> KorvoSdk::GetSDKUserPicUrl() { return _sdk ? _sdk->GetSDKUserPicUrl() : std::nullopt; }
std::string KorvoSdk::GetDeviceUniqueID() { return (_sdk ? _sdk->GetDeviceUniqueID() : std::nullopt).value_or(DeviceId()); }
glm::vec2 KorvoSdk::GetMiniGameScreenSize() {
    if (_sdk) return _sdk->GetMiniGameScreenSize();
    return {static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight())};
}
DeviceInfo KorvoSdk::GetDeviceInfo() {
    if (_sdk) return _sdk->GetDeviceInfo();
    DeviceInfo info;
    info.GAID = info.gaid = DeviceId();
    return info;
}
glm::vec4 KorvoSdk::GetSafeArea() { return _sdk ? _sdk->GetSafeArea() : glm::vec4(0.0f); }
void KorvoSdk::PhoneVibrate(const std::string& type) { if (_sdk) _sdk->PhoneVibrate(type); }
void KorvoSdk::OpenWifiSettings() { if (_sdk) _sdk->OpenWifiSettings(); }
void KorvoSdk::OpenPhoneSettings() { if (_sdk) _sdk->OpenPhoneSettings(); }
void KorvoSdk::ShowPrivacy() { if (_sdk) _sdk->ShowPrivacy(); }
bool KorvoSdk::IsEURegion() { return _sdk && _sdk->IsEURegion(); }
bool KorvoSdk::IsSupportPrivacyBtn() { return _sdk && _sdk->IsSupportPrivacyBtn(); }

bool KorvoSdk::CanRecord() { return _sdk ? _sdk->CanRecord() : false; }
bool KorvoSdk::StartRecord() { return _sdk ? _sdk->StartRecord() : false; }
bool KorvoSdk::StopRecord() { return _sdk ? _sdk->StopRecord() : true; }
float KorvoSdk::GetRecordDuration() { return _sdk ? _sdk->GetRecordDuration() : 0.0f; }
bool KorvoSdk::CanShareRecord() { return _sdk ? _sdk->CanShareRecord() : false; }
void KorvoSdk::ShareRecord(Action success, TextAction fail, Action cancel, const std::string& title,
                           const std::vector<std::string>& topics) {
    if (_sdk) _sdk->ShareRecord(std::move(success), std::move(fail), std::move(cancel), title, topics);
}
void KorvoSdk::ClearRecord() { if (_sdk) _sdk->ClearRecord(); }

void KorvoSdk::OpenCustomerServiceConversation(Action success, Action fail) {
    if (_sdk) _sdk->OpenCustomerServiceConversation(std::move(success), std::move(fail));
    else if (fail) fail();
}
bool KorvoSdk::HasCustomerServiceConversation() { return _sdk ? _sdk->HasCustomerServiceConversation() : false; }
void KorvoSdk::OpenCustomerService(Action success, Action fail) {
    if (_sdk) _sdk->OpenCustomerService(std::move(success), std::move(fail));
    else if (fail) fail();
}
bool KorvoSdk::HasCustomerService() { return _sdk ? _sdk->HasCustomerService() : false; }
bool KorvoSdk::IsSupportShortcut() { return _sdk ? _sdk->IsSupportShortcut() : false; }
void KorvoSdk::CreateShortcut(Action success, Action fail) { if (_sdk) _sdk->CreateShortcut(std::move(success), std::move(fail)); }
bool KorvoSdk::IsSupportCommonUse() { return _sdk ? _sdk->IsSupportCommonUse() : false; }
void KorvoSdk::AddCommonUse(Action success, Action fail) { if (_sdk) _sdk->AddCommonUse(std::move(success), std::move(fail)); }

void KorvoSdk::Pay(int price, const std::string& productId, const std::string& productName, const std::string& productDesc) {
    if (_sdk) _sdk->Pay(price, productId, productName, productDesc);
}
void KorvoSdk::RequestProductInfo(RequestProductInfoResult complete) {
    if (_sdk) _sdk->RequestProductInfo(std::move(complete));
    else if (complete) complete(true, {});
}
void KorvoSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
    if (_sdk) _sdk->RequestSubscribeStates(std::move(complete), requestNew);
    else if (complete) complete(true, {});
}
void KorvoSdk::RestoreCompletedPayInfo(Action success, TextAction fail) {
    if (_sdk) _sdk->RestoreCompletedPayInfo(std::move(success), std::move(fail));
    else if (fail) fail("no support");
}
void KorvoSdk::Gift(const std::string& giftCode) { if (_sdk) _sdk->Gift(giftCode); }
bool KorvoSdk::CanGift() { return _sdk ? _sdk->CanGift() : false; }

void KorvoSdk::Track(const std::string& eventName, const std::string& field, const KVValue& value, EventLevel level) {
    KVItems items;
    items.Set(field, std::holds_alternative<std::monostate>(value) ? KVValue(1) : value);
    Track(eventName, items, level);
}
void KorvoSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    if (_sdk) _sdk->Track(eventName, items, level);
}
void KorvoSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
    Track(eventName, field, value, level);
}
void KorvoSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
    Track(eventName, field, value, level);
}
void KorvoSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    Track(eventName, field, value, level);
}
void KorvoSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    Track(eventName, items, level);
}
void KorvoSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<KVValue>& keyValues) {
    Track(eventName, ObjectsToKvItems(&keyValues), level);
}
void KorvoSdk::DoEventMultiple(const std::string& eventName, const std::vector<KVValue>& keyValues) {
    DoEventMultipleWithLevel(eventName, EventLevel::Level_0, keyValues);
}
void KorvoSdk::TrackUserProperty(const KVItems& items) {
    if (!UserPropertyIsEnable) {
        Log("[KorvoSdk] 用户属性开关已关闭，略过上报");
        return;
    }
    if (_sdk) _sdk->TrackUserProperty(items);
}
void KorvoSdk::TrackUserProperty(const std::string& property, const KVValue& value) {
    KVItems items;
    items.Set(property, value);
    TrackUserProperty(items);
}
void KorvoSdk::SetUserProperty(const KVItems& items) { TrackUserProperty(items); }
void KorvoSdk::SetUserProperty(const std::vector<KVValue>& data) {
    if (!UserPropertyIsEnable) return;
    if (_sdk) _sdk->TrackUserProperty(ObjectsToKvItems(&data));
}
void KorvoSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
    if (_sdk) _sdk->TrackSpecial(eventName, items, level);
}

void KorvoSdk::Share(const KVItems& dictionary, Action success, CodeTextAction fail) {
    if (_sdk) _sdk->Share(dictionary, std::move(success), std::move(fail));
}
void KorvoSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, Action result) {
    if (_sdk) _sdk->ShareApp(title, imageUrl, imageUrlId, std::move(result));
}
void KorvoSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    if (_sdk) _sdk->SetShareStyle(title, imageUrl, imageUrlId);
}
void KorvoSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                 const std::string& query, Action success) {
    if (_sdk) _sdk->ShareAppWithQuery(title, imageUrl, imageUrlId, query, std::move(success));
}
void KorvoSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& taskId, const std::string& ext, Action success) {
    if (_sdk) _sdk->ShareAppWithTask(title, imageUrl, imageUrlId, taskId, ext, std::move(success));
}
void KorvoSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, Action success,
                               TextAction fail) {
    if (_sdk) _sdk->UploadShareTask(taskId, fromUid, ext, std::move(success), std::move(fail));
    else if (fail) fail("not support");
}
void KorvoSdk::GetShareTaskDetail(const std::string& taskId, ResultAction<std::vector<ShareTaskDetailInfo>> success,
                                  TextAction fail) {
    if (_sdk) _sdk->GetShareTaskDetail(taskId, std::move(success), std::move(fail));
    else if (fail) fail("not support");
}

std::shared_ptr<IWeChatGameClubBtn> KorvoSdk::CreateWeChatGameClubButton(int left, int top, int width, int height,
                                                                         const std::string& imageUrl) {
    std::shared_ptr<IWeChatGameClubBtn> button = _sdk ? _sdk->CreateWeChatGameClubButton(left, top, width, height, imageUrl) : nullptr;
    return button ? button : std::make_shared<SimpleWeChatGameClubBtn>();
}
void KorvoSdk::GetWeChatGameClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                                     ResultAction<std::optional<std::vector<GameClubDataByType>>> success, TextAction fail) {
    if (_sdk) _sdk->GetWeChatGameClubData(dataTypeList, std::move(success), std::move(fail));
    else if (fail) fail("no support");
}
void KorvoSdk::GameClubLookup(std::int64_t dataType, std::function<void(std::int64_t)> success, TextAction fail) {
    GetWeChatGameClubData(
        {{dataType, ""}},
        [dataType, success, fail](const std::optional<std::vector<GameClubDataByType>>& result) {
            if (!result) {
                if (fail) fail("返回数据为null");
                return;
            }
            for (const auto& entry : *result)
                if (entry.dataType == dataType) {
                    if (success) success(entry.value);
                    return;
                }
            if (fail) fail("找不到匹配数据");
        },
        [fail](const std::string& message) {
            if (fail) fail(message);
        });
}
void KorvoSdk::GetWeChatGameClubDataJoinTime(std::function<void(std::int64_t)> success, TextAction fail) {
    GameClubLookup(1, std::move(success), std::move(fail));
}
void KorvoSdk::GetWeChatGameClubDataPostLikeNumber(std::function<void(std::int64_t)> success, TextAction fail) {
    GameClubLookup(4, std::move(success), std::move(fail));
}
void KorvoSdk::GetWeChatGameClubDataPostPublishNumber(std::function<void(std::int64_t)> success, TextAction fail) {
    GameClubLookup(6, std::move(success), std::move(fail));
}

void KorvoSdk::GetRankData(const RankData& rankData, ResultAction<std::vector<RankResponseInfo>> success, TextAction fail) {
    if (_sdk) _sdk->GetRankData(rankData, std::move(success), std::move(fail));
}
void KorvoSdk::UploadUserRankData(const UpScore& upScore, Action success, TextAction fail) {
    if (_sdk) _sdk->UploadUserRankData(upScore, std::move(success), std::move(fail));
}
void KorvoSdk::SetImRankData(const ImRankData& imRankData, BoolTextAction action) {
    if (_sdk) _sdk->SetImRankData(imRankData, std::move(action));
}
void KorvoSdk::ShowImRankList(const ImRankListInfo& imRankListInfo, BoolTextAction action) {
    if (_sdk) _sdk->ShowImRankList(imRankListInfo, std::move(action));
}

void KorvoSdk::RequestRemoteConfig(TextAction complete, float timeOut) {
    if (!_sdk) {
        if (complete) complete("");
        return;
    }
    // Answer and time-out race; the one-shot holder lets only the first through.
    auto holder = std::make_shared<ActionHandler<std::string>>(std::move(complete));
    _sdk->RequestRemoteConfig([holder](const std::string& text) { holder->Invoke(text, true); });
    WaitTo(timeOut, [holder] { holder->Invoke(std::string(), true); });
}
void KorvoSdk::GetGameJson(const std::string& matchVersion, TextAction onDataReceived) {
    if (_sdk) _sdk->GetGameJson(matchVersion, std::move(onDataReceived));
}
void KorvoSdk::GetFeatureWhitelist(ResultAction<std::vector<std::string>> success, Action fail) {
    if (_sdk) _sdk->GetFeatureWhitelist(std::move(success), std::move(fail));
}

void KorvoSdk::HttpGet(const std::string& url, ResultAction<HttpGetSuccessResult> success, TextAction fail,
                       const HttpHeader& header, int timeOut) {
    if (_sdk) _sdk->HttpGet(url, std::move(success), std::move(fail), header, timeOut);
    else if (VentoHttpClient* client = GetVentoHttpClient()) client->Get(url, std::move(success), std::move(fail), header, timeOut);
}
void KorvoSdk::HttpPost(const std::string& url, const std::string& data, ResultAction<HttpPostSuccessResult> success,
                        TextAction fail, const HttpHeader& header, int timeOut) {
    if (_sdk) _sdk->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut);
    else if (VentoHttpClient* client = GetVentoHttpClient())
        client->Post(url, data, std::move(success), std::move(fail), header, timeOut);
}
void KorvoSdk::GetNTP(std::function<void(std::int64_t)> success, TextAction fail) {
    if (_sdk) _sdk->GetNTP(std::move(success), std::move(fail));
    else HttpApi::GetNTP(std::move(success), std::move(fail));
}
void KorvoSdk::GetIp(TextAction success, TextAction fail) {
    if (_sdk) _sdk->GetIp(std::move(success), std::move(fail));
    else HttpApi::GetIp(LoopbackWhenEmpty(std::move(success)), std::move(fail));
}
bool KorvoSdk::IsSeaApp() { return _sdk ? _sdk->IsSeaApp() : CommonTool::IsSeaApp(); }

void KorvoSdk::CloudArchive_Initialize(Action success, TextAction fail) {
    if (UseLocalHostCloudArchiveServer()) {
        if (success) success();
    } else if (_sdk) {
        _sdk->CloudArchive_Initialize(std::move(success), std::move(fail));
    }
}
void KorvoSdk::CloudArchive_GetKeys(ResultAction<CloudArchiveGetKeysResult> success, TextAction fail) {
    if (UseLocalHostCloudArchiveServer()) {
        if (_localHostCloudArchiveServer) _localHostCloudArchiveServer->GetKeys(std::move(success), std::move(fail));
    } else if (_sdk) {
        _sdk->CloudArchive_GetKeys(std::move(success), std::move(fail));
    }
}
void KorvoSdk::CloudArchive_GetData(const std::string& key, ResultAction<CloudArchiveGetDateResult> success, TextAction fail) {
    if (UseLocalHostCloudArchiveServer()) {
        if (_localHostCloudArchiveServer) _localHostCloudArchiveServer->GetData(key, std::move(success), std::move(fail));
    } else if (_sdk) {
        _sdk->CloudArchive_GetData(key, std::move(success), std::move(fail));
    }
}
void KorvoSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
    if (UseLocalHostCloudArchiveServer()) {
        if (_localHostCloudArchiveServer) _localHostCloudArchiveServer->SetData(key, version, content);
    } else if (_sdk) {
        _sdk->CloudArchive_SetData(key, version, content);
    }
}
void KorvoSdk::CloudArchive_UploadSync() {
    if (UseLocalHostCloudArchiveServer()) {
        if (_localHostCloudArchiveServer) _localHostCloudArchiveServer->UploadSync();
    } else if (_sdk) {
        _sdk->CloudArchive_UploadSync();
    }
}

int KorvoSdk::ShowToast(const std::string& text, bool blocksRaycasts, float duration) {
    if (_sdk) return _sdk->ShowToast(text, blocksRaycasts, duration);
    ToastGUI* toast = ToastGUI::Instance();
    return toast ? toast->ShowToast(text, duration) : 0;
}

bool KorvoSdk::HasMoreGame() { return _sdk ? _sdk->HasMoreGame() : false; }
void KorvoSdk::OpenMoreGame() { if (_sdk) _sdk->OpenMoreGame(); }
bool KorvoSdk::GetSpecialGameSwitch() { return _sdk ? _sdk->GetSpecialGameSwitch() : false; }
bool KorvoSdk::IsEnterFromSidebar() { return _sdk ? _sdk->IsEnterFromSidebar() : false; }
bool KorvoSdk::IsSupportSidebar() { return _sdk ? _sdk->IsSupportSidebar() : false; }
void KorvoSdk::NavigateToSidebar(Action success, TextAction fail) {
    if (_sdk) _sdk->NavigateToSidebar(std::move(success), std::move(fail));
}
void KorvoSdk::SkipSubscribePage() {
    Log("[SDK调用成功] SkipSubscribePage");
    if (_sdk) _sdk->SkipSubscribePage();
}
void KorvoSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                       ResultAction<std::map<std::string, std::string>> success, CodeTextAction fail) {
    if (_sdk) _sdk->RequestSubscribeMessage(tmplIds, std::move(success), std::move(fail));
}
std::optional<FeedDirectPlayInfo> KorvoSdk::GetLaunchInfoForFeedDirectPlay() {
    return _sdk ? _sdk->GetLaunchInfoForFeedDirectPlay() : std::nullopt;
}
void KorvoSdk::ReportGameReadyForFeedDirectPlay(std::int64_t costTimeMs) {
    if (_sdk) _sdk->ReportGameReadyForFeedDirectPlay(costTimeMs);
}
void KorvoSdk::CheckSubscribeStatusForFeedDirectPlay(int scene, bool isAllScene, std::function<void(bool)> success,
                                                     CodeTextAction failed) {
    if (_sdk) _sdk->CheckSubscribeStatusForFeedDirectPlay(scene, isAllScene, std::move(success), std::move(failed));
}
void KorvoSdk::RequestSubscribeForFeedDirectPlay(int scene, const std::vector<std::string>& contentIds, bool isAllScene,
                                                 std::function<void(bool)> success, CodeTextAction failed) {
    if (_sdk) _sdk->RequestSubscribeForFeedDirectPlay(scene, contentIds, isAllScene, std::move(success), std::move(failed));
}
void KorvoSdk::GetSubsidyInfo(ResultAction<SubsidyInfoResult> success, TextAction fail) {
    if (_sdk) _sdk->GetSubsidyInfo(std::move(success), std::move(fail));
}

void KorvoSdk::LoginGooglePlayGame(ResultAction<LoginGooglePlayGameResult> callback) {
    if (_sdk) _sdk->LoginGooglePlayGame(std::move(callback));
}
void KorvoSdk::LoadSnapshot(ResultAction<LoadSnapshotResult> callback) { if (_sdk) _sdk->LoadSnapshot(std::move(callback)); }
void KorvoSdk::SaveSnapshot(const std::string& data, ResultAction<SaveSnapshotResult> callback) {
    if (_sdk) _sdk->SaveSnapshot(data, std::move(callback));
}
void KorvoSdk::SubmitScore(const std::string& leaderboardId, std::int64_t score) { if (_sdk) _sdk->SubmitScore(leaderboardId, score); }
void KorvoSdk::ShowLeaderboard(const std::string& leaderboardId) { if (_sdk) _sdk->ShowLeaderboard(leaderboardId); }
void KorvoSdk::LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                 LeaderboardCollection collection,
                                                 ResultAction<CurrentPlayerLeaderboardScoreLoadResult> callback) {
    if (_sdk) _sdk->LoadCurrentPlayerLeaderboardScore(leaderboardId, span, collection, std::move(callback));
}
void KorvoSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection collection,
                             int maxResults, bool forceReload, ResultAction<TopScoresLoadResult> callback) {
    if (_sdk) _sdk->LoadTopScores(leaderboardId, span, collection, maxResults, forceReload, std::move(callback));
}
void KorvoSdk::ShowAchievements() { if (_sdk) _sdk->ShowAchievements(); }
void KorvoSdk::UnlockAchievement(const std::string& achievementId) { if (_sdk) _sdk->UnlockAchievement(achievementId); }
void KorvoSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
    if (_sdk) _sdk->IncrementAchievement(achievementId, incrementValue);
}

bool KorvoSdk::IsRequirePushPermission() { return _sdk ? _sdk->IsRequirePushPermission() : false; }
void KorvoSdk::OpenPush() { if (_sdk) _sdk->OpenPush(); }
std::string KorvoSdk::GetPushRewardMessage(const std::string& key) { return _sdk ? _sdk->GetPushRewardMessage(key) : ""; }
std::vector<CrossInfo> KorvoSdk::GetCrossList(const std::string& type, int count) {
    return _sdk ? _sdk->GetCrossList(type, count) : std::vector<CrossInfo>{};
}
void KorvoSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
    if (_sdk) _sdk->CrossAction(action, crossInfo, sceneId);
}
std::string KorvoSdk::GetCrossRewardMessage(const std::string& key) { return _sdk ? _sdk->GetCrossRewardMessage(key) : ""; }
bool KorvoSdk::IsAvailableNewVersion() { return _sdk ? _sdk->IsAvailableNewVersion() : false; }
void KorvoSdk::StartUpdateNewVersion() { if (_sdk) _sdk->StartUpdateNewVersion(); }

void KorvoSdk::RequestAssetDelivery(const std::string& packName,
                                    std::function<void(const std::string&, const std::string&)> action) {
    if (_sdk) _sdk->RequestAssetDelivery(packName, std::move(action));
}
std::string KorvoSdk::GetAssetPath(const std::string& packName) { return _sdk ? _sdk->GetAssetPath(packName) : ""; }
void KorvoSdk::RemovePack(const std::string& packName) { if (_sdk) _sdk->RemovePack(packName); }
void KorvoSdk::CancelPack(const std::string& packName) { if (_sdk) _sdk->CancelPack(packName); }
std::vector<std::string> KorvoSdk::GetAAAndroidBundleFiles() {
    return _sdk ? _sdk->GetAAAndroidBundleFiles() : BaseSdk::BundleFileNames(GetAndroidAssetsFiles("aa/Android"));
}
std::vector<std::string> KorvoSdk::GetAndroidAssetsFiles(const std::string& dir) {
    return _sdk ? _sdk->GetAndroidAssetsFiles(dir) : BaseSdk::ListPackagedAssets(dir);
}
void KorvoSdk::SetInOutCallback(TextAction callback) { if (_sdk) _sdk->SetInOutCallback(std::move(callback)); }

}  // namespace Korvo
