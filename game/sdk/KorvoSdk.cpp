/*
 * Builds the facade on first use and chooses its channel adapter. Instance creates the component
 * and runs Init, which keeps the object across scenes, starts the local cloud save server where
 * the channel needs it, looks for the debug marker and then makes the adapter through SdkBindings
 * and the class registry. The configured channel also decides the abbreviation in the version
 * text. The adapter can end up absent, so code that uses _sdk has to test it first, as
 * GetChannelName does.
 */
#include "sdk/KorvoSdk.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/host/Device.h"
#include "sdk/AppConfig.h"
#include "sdk/BaskSdkListener.h"
#include "sdk/DemoSdk.h"
#include "sdk/IOnGiftResult.h"
#include "sdk/IOnPayResult.h"
#include "sdk/LocalHostCloudArchiveServer.h"
#include "sdk/SdkFormat.h"
#include "sdk/VentoHttpClient.h"

namespace Korvo {
namespace {

// The callback is taken by value so that it lives in the coroutine frame across the wait; a
// reference could outlive the caller's object.
engine::Task Delayed(float seconds, Action callback) {
    co_await engine::Seconds(seconds);
    if (callback) callback();
}

}  // namespace

const std::vector<std::pair<AppChannel, KorvoSdk::SDKBindingItem>>& KorvoSdk::SdkBindings() {
    using A = AppChannel;
    // A channel without a row here falls back to DemoSdk and the local cloud save server. Two rows
    // may share an adapter class and still differ in abbreviation, as the Douyin pair does.
    static const std::vector<std::pair<AppChannel, SDKBindingItem>> bindings{
        {A::WeChat_VentoSDK, {"Korvo.WXVentoSDK", true, "w3"}},
        {A::Vivo_VentoSDK, {"Korvo.VivoVentoSDK", true, "v3"}},
        {A::Oppo_VentoSDK, {"Korvo.OppoVentoSDK", true, "o3"}},
        {A::MovraGoogle, {"Korvo.MovraGoogleSdk", false, "g2"}},
        {A::Google_Log_SDK, {"Korvo.GoogleLogSdk", false, "g3"}},
        {A::Pelk, {"Korvo.PelkSdk", false, "a"}},
        {A::Android_Light, {"Korvo.LightSdk", false, "a2"}},
        {A::Douyin_VentoSDK_Android, {"Korvo.DouyinVentoSDK", true, "d2"}},
        {A::Douyin_VentoSDK_IOS, {"Korvo.DouyinVentoSDK", true, "di2"}},
        {A::IOS_VentoGUG_China, {"Korvo.IOSVentoGUGSdk", false, "ixc"}},
        {A::IOS_VentoGUG_Sea, {"Korvo.IOSVentoGUGSdk", false, "ixs"}},
        {A::Kuaishou_VentoSDK_Android, {"Korvo.KuaishouVentoSDK", true, "k"}},
        {A::Kuaishou_VentoSDK, {"Korvo.KuaishouWebVentoSDK", true, "k2"}},
        {A::Huawei_VentoSDK, {"Korvo.HuaweiVentoSDK", true, "h"}},
        {A::OpenHarmony_Light, {"Korvo.HarmonyLightSdk", false, "h2"}},
        {A::Bilibili_VentoSDK, {"Korvo.BilibiliVentoSDK", true, "b"}},
    };
    return bindings;
}

const KorvoSdk::SDKBindingItem* KorvoSdk::FindBinding(AppChannel channel) {
    for (const auto& [c, item] : SdkBindings())
        if (c == channel) return &item;
    return nullptr;
}

KorvoSdk* KorvoSdk::Instance() {
    if (KorvoSdk* sdk = _instance.Get()) return sdk;
    std::lock_guard lock(_lock);
    if (!_instance) {
        engine::Scene* scene = engine::Scene::Active();
        // Nothing is stored on this path, so a later call tries again once a scene is running.
        if (!scene || !engine::Application::IsPlaying()) return nullptr;
        KorvoSdk& sdk = scene->CreateGameObject("KorvoSdk").AddComponent<KorvoSdk>();
        // The reference is set before Init so that a call to Instance made during start-up returns
        // this facade. The recursive lock would let the same thread in again, and without the
        // reference it would build a second one.
        _instance.Reset(&sdk);
        sdk.Init();
    }
    return _instance.Get();
}

bool KorvoSdk::HasInstance() { return static_cast<bool>(_instance); }
void KorvoSdk::SetInstanceNull() { _instance.Reset(); }
AppChannel KorvoSdk::Channel() { return AppConfig::CHANNEL(); }

void KorvoSdk::Log(std::string_view content) {
    if (LOG_MODE) engine::Log::Info("[KORVO_ENGINE] " + std::string(content));
}

std::string KorvoSdk::SecretText(std::string_view value) { return value.empty() ? "<empty>" : "<set>"; }

const KorvoClassRegistry::ClassInfo* KorvoSdk::GetTypeByFullName(std::string_view fullName) {
    return KorvoClassRegistry::Instance().Find(fullName);
}

void KorvoSdk::InvokeIOSPauseEvent(bool isPause) { OnIOSPauseGameEvent(isPause); }
void KorvoSdk::InvokeOnCloudArchiveSyncBegin() { OnCloudArchiveSyncBeginEvent(); }
void KorvoSdk::InvokeOnCloudArchiveSyncEnd() { OnCloudArchiveSyncEndEvent(); }

TextAction KorvoSdk::LoopbackWhenEmpty(TextAction success) {
    return [success = std::move(success)](const std::string& ip) {
        if (success) success(ip.empty() ? std::string("127.0.0.1") : ip);
    };
}

KVItems KorvoSdk::ObjectsToKvItems(const std::vector<KVValue>* keyValues) {
    KVItems items;
    if (!keyValues) return items;
    // Testing i + 1 skips a trailing key and avoids wrapping below zero on an empty list. With
    // five elements the pairs start at 0 and 2, and element 4 is dropped. Keys that are not text
    // are converted, so 7 becomes "7", and a repeated key keeps its first place with the last
    // value.
    for (std::size_t i = 0; i + 1 < keyValues->size(); i += 2) {
        const KVValue& key = (*keyValues)[i];
        if (std::holds_alternative<std::monostate>(key)) continue;
        std::string text = KVValueText(key);
        if (!text.empty()) items.Set(std::move(text), (*keyValues)[i + 1]);
    }
    return items;
}

std::vector<RankResponseInfo> KorvoSdk::ConvertToRankData(const std::vector<RankResponseInfo>& infos) {
    std::vector<RankResponseInfo> copies;
    copies.reserve(infos.size());
    for (const auto& info : infos) copies.push_back(RankResponseInfo{info.userId, info.score, info.rankId, info.extra});
    return copies;
}

VentoHttpClient* KorvoSdk::GetVentoHttpClient() {
    if (!_httpClient) {
        // If creation yields null the reference stays empty, so callers must expect null and the
        // next call tries again.
        _httpClient.Reset(VentoHttpClient::CreateInstance());
        if (_httpClient) _httpClient->GetGameObject().SetPersistsAcrossScenes(true);
    }
    return _httpClient.Get();
}

int KorvoSdk::GetChannelName() { return _sdk ? _sdk->GetChannelName() : -1; }

std::string KorvoSdk::GetVersionCode() {
    const SDKBindingItem* binding = FindBinding(Channel());
    std::string buildType = ToString(AppConfig::BUILD_TYPE());
    std::transform(buildType.begin(), buildType.end(), buildType.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Version 1.2, build time T, channel MovraGoogle and build type text Release give
    // 1.2.T_g2_release.
    std::string result = AppConfig::VERSION() + "." + AppConfig::BUILD_DATE_TIME() + "_" +
                         (binding ? binding->Abbreviation : std::string("unknown")) + "_" + buildType;
    Log("[SDK调用成功] GetVersionCode result：" + result);
    return result;
}

bool KorvoSdk::UseLocalHostCloudArchiveServer() {
    const SDKBindingItem* binding = FindBinding(Channel());
    // A channel without a row counts as lacking cloud saves, so it gets the local server too.
    return !binding || !binding->IsSupportCloudArchive;
}

const KorvoClassRegistry::ClassInfo* KorvoSdk::GetType(std::string_view typeName) { return GetTypeByFullName(typeName); }

void KorvoSdk::StartDelayedCallback(float delay, Action callback) {
    if (!callback) {
        Log("Callback is null. No action will be executed.");
        return;
    }
    StartTask(Delayed(delay, std::move(callback)));
}

// An empty callback still starts a task here; Delayed waits and then does nothing.
void KorvoSdk::WaitTo(float time, Action callback) { StartTask(Delayed(time, std::move(callback))); }

void KorvoSdk::Init() {
    GetGameObject().SetPersistsAcrossScenes(true);
    InitializeLocalHostCloudArchiveServer();
    engine::Log::Info("[KorvoSdk] Channel:" + ToString(Channel()));
    // Comes before the adapter is built, so LOG_MODE is already settled while the adapter is
    // created.
    TryOpenDebugMode();
    BuildSdkInstance();
}

void KorvoSdk::InitializeLocalHostCloudArchiveServer() {
    if (!UseLocalHostCloudArchiveServer()) return;
    Log(SdkFormat::Format("[KorvoSdk] 渠道：{0} 不支持云存档功能改用本地云存档服务器", {ToString(Channel())}));
    _localHostCloudArchiveServer.Reset(LocalHostCloudArchiveServer::Instance());
    if (_localHostCloudArchiveServer) _localHostCloudArchiveServer->StartServer(30);
}

void KorvoSdk::TryOpenDebugMode() {
    if (!engine::Device::IsAndroid()) return;
    const std::filesystem::path data = engine::Device::PersistentDataPath();
    std::filesystem::path storageRoot = data;
    // Four steps up lead from the app's own folder to the shared storage root:
    // /storage/emulated/0/Android/data/com.example.game/files becomes /storage/emulated/0.
    for (int i = 0; i < 4; ++i) storageRoot = storageRoot.parent_path();
    std::error_code ec;
    // With the error code overload a path that cannot be examined counts as not found instead of
    // throwing during start-up.
    const bool found = std::filesystem::exists(storageRoot.string() + "/korvosdk_debug.bin", ec) ||
                       std::filesystem::exists(data.string() + "/korvosdk_debug.bin", ec);
    if (!found) return;
    engine::Log::Info("发现korvosdk_debug.bin or korvosdk_debug.txt 开启动态调试模式");
    LOG_MODE = true;
}

void KorvoSdk::BuildSdkInstance() {
    const SDKBindingItem* binding = FindBinding(Channel());
    if (binding) {
        std::string error;
        auto payResult = CreateInstance<IOnPayResult>(PAY_RESULT_CLASS_NAME, error);
        // The gift receiver is tried only after the pay receiver succeeds, so error keeps the
        // message of the first failure.
        auto giftResult = payResult ? CreateInstance<IOnGiftResult>(GIFT_RESULT_CLASS_NAME, error) : nullptr;
        if (!payResult || !giftResult) {
            // Without its receivers a purchase could not be delivered: start-up stops here and
            // the facade runs without an adapter.
            engine::Log::Error(error);
            return;
        }
        _sdkListener = std::make_shared<BaskSdkListener>(std::move(payResult), std::move(giftResult));
        const KorvoClassRegistry::ClassInfo* type = GetTypeByFullName(binding->ClassFullName);
        engine::Log::Info("[KORVO_ENGINE_TOOL] 构建sdk实例 " + (type ? type->name : std::string()));
        if (type && type->create) {
            std::shared_ptr<KorvoObject> made(type->create());
            // The cast gives null when the class is not a BaseSdk, and the made object is then
            // destroyed with the local pointer.
            _sdk = std::dynamic_pointer_cast<BaseSdk>(made);
        }
    } else {
        engine::Log::Error(SdkFormat::Format("未绑定SDK Class Channel:{0} 采用默认实现：DemoSdk", {ToString(Channel())}));
        _sdk = std::make_shared<DemoSdk>();
    }
    // On the DemoSdk path no listener was made, so OnCreate receives a null one. An unregistered
    // adapter class leaves _sdk null and skips the call.
    if (_sdk) _sdk->OnCreate(_sdkListener);
}

}  // namespace Korvo
