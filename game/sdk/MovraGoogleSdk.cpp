/*
 * Translates the game's SDK requests into calls on two Java objects, one for adverts and one for
 * everything else. Questions such as whether an advert is ready are answered directly by the host,
 * while logins, payments, scores and the like only start here. For those the game's callback is
 * stored in a member first and the host is called after it, because the answer comes later through
 * the callback object made in OnCreate. There is one slot for each kind of request, so a second
 * request of a kind replaces the callback of the first.
 */
#include "sdk/MovraGoogleSdk.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "sdk/KorvoADListener.h"
#include "sdk/KorvoSdk.h"
#include "sdk/MovraGoogleCallback.h"
#include "sdk/SdkFormat.h"
#include "sdk/VentoJson.h"
#include "engine/reflect/JsonText.h"

// The outgoing half of the Google-channel adapter: set-up and every call into the host. The
// results come back through MovraGoogleSdkResults.cpp.

namespace Korvo {
namespace {

using Json = nlohmann::ordered_json;
using F = SdkFormat;

// Text from outside may hold invalid UTF-8. The replace handler writes a replacement character for
// it, where the default one would throw out of the calling request.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// An analytics record as the host takes it: numbers stay numbers, a missing value counts 1,
// anything else (bools included) goes as its text form.
Json TrackData(const KVItems& items) {
    Json data = Json::object();
    for (const auto& [key, value] : items) {
        // The whole variant is captured beside its unpacked value v, because KVValueText takes the
        // variant. An int 3 thus stays 3, while a bool or a string goes through that text form.
        data[key] = std::visit(
            [&item = value](const auto& v) -> Json {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) return 1;
                else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, std::int64_t> || std::is_same_v<V, float> ||
                                   std::is_same_v<V, double>)
                    return v;
                else return KVValueText(item);
            },
            value);
    }
    return data;
}

// The cast to unsigned char is needed since std::toupper is undefined for negative values.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

const char* CrossActionName(CrossActionType action) { return action == CrossActionType::Click ? "Click" : "Show"; }

// Host answers that cannot be read: the Java side's errors went to the standard output.
void HostAnswerError(const std::string& what) { engine::Log::Error("[MovraGoogleSdk] " + what); }

}  // namespace

MovraGoogleSdk::MovraGoogleSdk() = default;

// The callback object persists across scenes and can outlive this adapter. Clearing the flag turns
// the handlers made by Bound into calls that do nothing, even if one of them still holds the
// shared flag at that moment.
MovraGoogleSdk::~MovraGoogleSdk() { *alive = false; }

// Wraps a member function as a handler that is harmless after the adapter is gone. It holds only a
// weak reference to the alive flag, so it does not prolong the flag's life, and it checks that
// flag before it touches the raw this pointer. Handlers given to longer-lived objects must be made
// this way.
template <class F> auto MovraGoogleSdk::Bound(F member) {
    std::weak_ptr<bool> weak = alive;
    return [weak, this, member](const auto&... args) {
        if (auto live = weak.lock(); live && *live) (this->*member)(args...);
    };
}

void MovraGoogleSdk::Log(const std::string& content) { KorvoSdk::Log("[MovraGoogleSdk] " + content); }

// Brings the spellings of a pack name to one form: "Pad_pad_Level 1" loses its blank and capitals,
// then each leading "pad_", and ends as "pad_level1". A name already in that form comes out
// unchanged, and an empty one stays empty.
std::string MovraGoogleSdk::ChangePackName(const std::string& packName) {
    if (packName.empty()) return {};
    std::string name;
    for (unsigned char c : packName)
        if (!std::isspace(c)) name += static_cast<char>(std::tolower(c));
    while (name.rfind("pad_", 0) == 0) name.erase(0, 4);
    return "pad_" + name;
}

// The bridge is made at the first advert call and then kept, so the returned reference stays good
// while the adapter lives.
MovraAdBridge& MovraGoogleSdk::GetMovraAdBridge() {
    if (!_movraAdBridge) _movraAdBridge.emplace();
    return *_movraAdBridge;
}

void MovraGoogleSdk::OnCreate() {
    engine::Log::Info("[MovraGoogleSdk] OnCreate");
    // Must come before any other request: logins, payments, tracking and the rest are all sent
    // through this object.
    EnginePlayerJava = AndroidEnginePlayerInstance();
    Log("create (unsdk_callback)");
    if (engine::Scene* scene = engine::Scene::Active()) {
        engine::GameObject& object = scene->CreateGameObject(MovraGoogleCallback::kObjectName);
        // Without this the receiver would go with its scene, and answers to requests still under
        // way would find no object.
        object.SetPersistsAcrossScenes(true);
        MovraGoogleCallback& callback = object.AddComponent<MovraGoogleCallback>();
        _callback.Reset(&callback);
        // The order must match the parameters of Initialize. Product information and subscription
        // state share one handler type, as do remote configuration and the in-out message, so a
        // swap within either pair would compile and send results to the wrong place.
        callback.Initialize(Bound(&MovraGoogleSdk::OnLoginResult), Bound(&MovraGoogleSdk::OnPayResult),
                            Bound(&MovraGoogleSdk::OnAdResult), Bound(&MovraGoogleSdk::OnSnapshotResult),
                            Bound(&MovraGoogleSdk::OnRemoteConfigResult), Bound(&MovraGoogleSdk::OnProductInfoResult),
                            Bound(&MovraGoogleSdk::OnReqSubStateResult), Bound(&MovraGoogleSdk::OnFetchPadResult),
                            Bound(&MovraGoogleSdk::OnInOutResult));
    } else {
        engine::Log::Error("[MovraGoogleSdk] no running scene: host results cannot be received");
    }
    // Addresses are kept, not copies, so a handler that the game assigns after this point is the
    // one that gets called.
    _bannerInvoker = &KorvoADListener::BannerHandler();
    _intersInvoker = &KorvoADListener::InterHandler();
    _videoInvoker = &KorvoADListener::VideoHandler();
    _bigNativeInvoker = &KorvoADListener::BigNativeHandler();
    engine::Log::Info("[MovraGoogleSdk] OnCreate Done!");
}

// Nothing is left to prepare at this stage, so success is reported before the call returns and the
// failure callback is not used.
void MovraGoogleSdk::InitSdk(Action success, Action) {
    Log("InitSdk");
    if (success) success();
}

void MovraGoogleSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action fail) {
    Log("LoginGoogle...");
    // Both kinds of login send the same "login" call, so the host's answer does not say which was
    // asked for. This flag and the one in Login keep that knowledge.
    _isCallGoogleLogin = true;
    _loginGoogleSuccess = std::move(success);
    _loginGoogleFail = std::move(fail);
    EnginePlayerJava.Call("login");
}

void MovraGoogleSdk::Login(Action success, Action fail) {
    Log("Login...");
    _isCallLogin = true;
    _loginSuccess = std::move(success);
    _loginFail = std::move(fail);
    EnginePlayerJava.Call("login");
}

// Without a user id the result is empty, not an empty string; only the log line turns it into "".
std::optional<std::string> MovraGoogleSdk::GetSDKUserID() {
    Log("GetSDKUserID=" + _userId.value_or(""));
    return _userId;
}
std::optional<std::string> MovraGoogleSdk::GetSdkUID() {
    Log("GetSdkUID=" + _userId.value_or(""));
    return _userId;
}
std::optional<std::string> MovraGoogleSdk::GetSDKUserPicUrl() {
    Log("GetSDKUserPicUrl=" + _userPicUrl.value_or(""));
    return _userPicUrl;
}

void MovraGoogleSdk::ShowBanner(BannerType bannerType) {
    Log(F::Format("ShowBanner...{0}", {ToString(bannerType)}));
    GetMovraAdBridge().Call("showBannerAd");  // the host places the banner itself
}
void MovraGoogleSdk::HideBanner() {
    Log("HideBanner");
    GetMovraAdBridge().Call("hideBannerAd");
}

bool MovraGoogleSdk::HasInters() {
    const bool flag = GetMovraAdBridge().CallReturn<bool>("isIntersFlag");
    Log(F::Format("HasInters flag:{0}", {F::Text(flag)}));
    return flag;
}
void MovraGoogleSdk::ShowInters(const std::string& sceneName, Action onClose) {
    Log("ShowInters：" + sceneName);
    // Clears what an earlier ShowInterstitial may have left, so its show callback does not run for
    // this advert.
    _intersShowDelegate = nullptr;
    _intersCloseDelegate = std::move(onClose);
    GetMovraAdBridge().Call("showInterstitialAd", {sceneName});
}
// Sends the same host call as ShowInters; the difference is that the caller also hears when the
// advert appears.
void MovraGoogleSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
    Log("ShowInterstitial");
    _intersShowDelegate = std::move(onShow);
    _intersCloseDelegate = std::move(onClose);
    GetMovraAdBridge().Call("showInterstitialAd", {sceneName});
}

bool MovraGoogleSdk::HasVideo() {
    const bool flag = GetMovraAdBridge().CallReturn<bool>("isRewardFlag");
    Log(F::Format("HasVideo flag:{0}", {F::Text(flag)}));
    return flag;
}
void MovraGoogleSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
    Log("ShowVideo sceneName：" + sceneName);
    // Folds the two callbacks into one that takes the outcome, so exactly one side is chosen per
    // result. Either may be empty and is then skipped. They are moved into the closure and live
    // until the slot is filled again.
    _onVideoDelegate = [success = std::move(success), fail = std::move(fail)](bool rewarded) {
        if (rewarded) {
            if (success) success();
        } else if (fail) {
            fail();
        }
    };
    GetMovraAdBridge().Call("showRewardAd", {sceneName});
}

bool MovraGoogleSdk::GetTemplateAdFlag() {
    Log("GetTemplateAdFlag...");
    const bool flag = GetMovraAdBridge().CallReturn<bool>("isTemplateFlag");
    Log(F::Format("GetTemplateAdFlag：{0}", {F::Text(flag)}));
    return flag;
}
void MovraGoogleSdk::ShowTemplateAd(const std::string& scene) {
    Log("ShowTemplateAd：" + scene);
    GetMovraAdBridge().Call("showTemplateAd", {scene});
}
void MovraGoogleSdk::HideTemplateAd() {
    Log("HideTemplateAd");
    GetMovraAdBridge().Call("hideTemplateAd");
}

bool MovraGoogleSdk::HasBigNative() {
    const bool flag = GetMovraAdBridge().CallReturn<bool>("isNativeFlag");
    Log(F::Format("HasBigNative flag:{0}", {F::Text(flag)}));
    return flag;
}
// Asks for the same host flag as HasBigNative, so the two give the same kind of answer; the show
// and hide calls of both names share their host methods as well.
bool MovraGoogleSdk::HasNative() {
    const bool flag = GetMovraAdBridge().CallReturn<bool>("isNativeFlag");
    Log(F::Format("HasBigNative flag:{0}", {F::Text(flag)}));
    return flag;
}
void MovraGoogleSdk::ShowBigNative(const std::string& scene) {
    Log("ShowBigNative scene:" + scene);
    GetMovraAdBridge().Call("showNativeAd", {scene});
}
void MovraGoogleSdk::ShowNativeAd(const std::string& scene) {
    Log("ShowNative scene:" + scene);
    GetMovraAdBridge().Call("showNativeAd", {scene});
}
void MovraGoogleSdk::ShowNativeAd(const std::string& scene, Action onClose) {
    Log(F::Format("ShowNative scene:{0}, onClose={1}", {scene, F::Callback(static_cast<bool>(onClose))}));
    _nativeCloseDelegate = std::move(onClose);
    GetMovraAdBridge().Call("showNativeAd", {scene});
}
void MovraGoogleSdk::HideBigNative() {
    Log("HideBigNative");
    GetMovraAdBridge().Call("hideNativeAd");
}
void MovraGoogleSdk::HideNative() {
    Log("HideNative");
    GetMovraAdBridge().Call("hideNativeAd");
}

bool MovraGoogleSdk::GetPatchAdFlag() {
    Log("GetPatchAdFlag...");
    const bool flag = GetMovraAdBridge().CallReturn<bool>("getPatchFlag");
    Log(F::Format("GetPatchAdFlag flag:{0}", {F::Text(flag)}));
    return flag;
}

void MovraGoogleSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                                 float widthNormalize, float heightNormalize) {
    // The game gives the top-left corner and the size as screen fractions, y from the top; the
    // host wants the bottom-left corner in percent, y from the bottom.
    const float posx = std::clamp(xNormalize, 0.0f, 1.0f) * 100.0f;
    // Turns the top edge into the distance of the bottom edge from the screen's bottom: y 0.1 with
    // height 0.2 ends at 0.3, which leaves 0.7 and gives 70 percent. A patch that reaches below
    // the screen, such as y 0.9 with height 0.3, is held at 0.
    const float posy = std::clamp(1.0f - (yNormalize + heightNormalize), 0.0f, 1.0f) * 100.0f;
    Log(F::Format("ShowPatchAd 游戏端左上角位置：({0},{1}) --> SDK端左下角位置({2}%,{3}%)",
                  {F::Text(xNormalize), F::Text(yNormalize), F::Text(posx), F::Text(posy)}));
    const std::string json = Dump(Json{{"sceneId", scene},
                                       {"type", static_cast<int>(type)},
                                       {"width", widthNormalize * 100.0f},
                                       {"height", heightNormalize * 100.0f},
                                       {"posx", posx},
                                       {"posy", posy}});
    Log("ShowPatchAd " + json + " ");
    GetMovraAdBridge().Call("showPatchAd", {json});
}
void MovraGoogleSdk::HidePatchAd() {
    Log("HidePatchAd");
    GetMovraAdBridge().Call("hidePatchAd");
}

void MovraGoogleSdk::ShowRewardInters(const std::string& sceneName, Action success, Action fail) {
    Log("ShowRewardInters sceneName：" + sceneName);
    // Works as in ShowVideo but has a slot of its own, so a rewarded interstitial and a rewarded
    // video do not overwrite each other's callbacks.
    _onRewardIntersDelegate = [success = std::move(success), fail = std::move(fail)](bool rewarded) {
        if (rewarded) {
            if (success) success();
        } else if (fail) {
            fail();
        }
    };
    GetMovraAdBridge().Call("showRewardInterstitialAd", {sceneName});
}
bool MovraGoogleSdk::HasRewardInters() {
    const bool flag = GetMovraAdBridge().CallReturn<bool>("isRewardIntersFlag");
    Log(F::Format("HasRewardInters flag:{0}", {F::Text(flag)}));
    return flag;
}

// Only starts the purchase. Success or failure arrives later through the callback object's payment
// message, so nothing may be granted on return from here.
void MovraGoogleSdk::Pay(int price, const std::string& productId, const std::string& productName,
                         const std::string& productDesc) {
    Log(F::Format("Pay price:{0},productId:{1},productName:{2},productDesc:{3}",
                  {F::Text(price), productId, productName, productDesc}));
    const std::string json = Dump(Json{{"productId", productId},
                                       {"productName", productName},
                                       {"productDesc", productDesc},
                                       {"price", price},
                                       {"currency", "CNY"}});
    EnginePlayerJava.Call("pay", json);
}

void MovraGoogleSdk::RequestProductInfo(RequestProductInfoResult infoResult) {
    Log("RequestProduct");
    _requestProductInfoResult = std::move(infoResult);
    // With a cached list the callback runs inside this call and the host is not asked. Callers
    // must therefore be ready for an answer before RequestProductInfo returns.
    if (_cacheProducts) {
        Log("RequestProduct use cache:" + VentoJson::ToJson(*_cacheProducts));
        if (_requestProductInfoResult) _requestProductInfoResult(true, *_cacheProducts);
        return;
    }
    EnginePlayerJava.Call("reqProductInfo");
}

void MovraGoogleSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool reqNew) {
    Log("RequestSubscribeStates");
    _requestSubscribeStatesResult = std::move(complete);
    // The cached state answers at once unless the caller sets reqNew, which goes to the host even
    // when a cache is there. Without a cache the flag makes no difference.
    if (_cacheSubscribeState && !reqNew) {
        if (_requestSubscribeStatesResult) _requestSubscribeStatesResult(true, *_cacheSubscribeState);
        return;
    }
    EnginePlayerJava.Call("reqSubStatus");
}

void MovraGoogleSdk::OpenReview() {
    Log("OpenReview");
    OpenStore("");
}
void MovraGoogleSdk::OpenNativeReview() {
    Log("OpenNativeReview");
    EnginePlayerJava.Call("showReviewAlert");
}
void MovraGoogleSdk::OpenStore(const std::string& pkm) {
    Log("OpenStore,pkm:" + pkm);
    EnginePlayerJava.Call("startAppStore", pkm);
}

// The host gets one JSON object with the name, the data and the level as a number, so the numeric
// values of EventLevel are part of what both sides agree on.
void MovraGoogleSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Log(F::Format("Track，eventName:{0},items:{1},level:{2}", {eventName, items.ToJson(), ToString(level)}));
    const std::string json =
        Dump(Json{{"eventName", eventName}, {"data", TrackData(items)}, {"level", static_cast<int>(level)}});
    EnginePlayerJava.Call("track", json);
}

void MovraGoogleSdk::TrackUserProperty(const KVItems& items) {
    Log("TrackUserProperty，items:" + items.ToJson());
    // User properties are sent as the bare data object, without the name and level that wrap an
    // event.
    EnginePlayerJava.Call("trackUserSet", Dump(TrackData(items)));
}

NetworkType MovraGoogleSdk::GetNetworkType() {
    Log("GetNetworkType");
    // Raised to capitals first, so "wifi" and "WiFi" both match. An empty or unfamiliar answer
    // ends as UnKnown.
    const std::string type = Upper(EnginePlayerJava.CallReturn<std::string>("getNetworkType"));
    if (type == "WIFI") return NetworkType::WIFI;
    if (type == "5G") return NetworkType::_5G;
    if (type == "4G") return NetworkType::_4G;
    if (type == "3G") return NetworkType::_3G;
    if (type == "2G") return NetworkType::_2G;
    if (type == "NO") return NetworkType::NO;
    return NetworkType::UnKnown;
}

void MovraGoogleSdk::RequestRemoteConfig(TextAction callback) {
    Log("RequestRemoteConfig");
    _remoteConfigResult = std::move(callback);
    EnginePlayerJava.Call("reqRemoteConfig");
}

void MovraGoogleSdk::SkipSubscribePage() {
    Log("SkipSubscribePage");
    EnginePlayerJava.Call("skipSub");
}
void MovraGoogleSdk::OpenWifiSettings() {
    KorvoSdk::Log("openWifiSettings is true");
    EnginePlayerJava.Call("openWifiSettings");
}
void MovraGoogleSdk::OpenPhoneSettings() {
    KorvoSdk::Log("openPhoneSettings is true");
    EnginePlayerJava.Call("openPhoneSettings");
}

// The sign-in, loading and saving of snapshots each have a slot, so one of each can wait at the
// same time.
void MovraGoogleSdk::LoginGooglePlayGame(ResultAction<LoginGooglePlayGameResult> callback) {
    Log("LoginGooglePlayGame");
    _loginGooglePlayGameCallback = std::move(callback);
    EnginePlayerJava.Call("loginGooglePlayGame");
}
void MovraGoogleSdk::LoadSnapshot(ResultAction<LoadSnapshotResult> callback) {
    Log("LoadSnapshot");
    _loadSnapshotCallback = std::move(callback);
    EnginePlayerJava.Call("loadSnapshot");
}
void MovraGoogleSdk::SaveSnapshot(const std::string& data, ResultAction<SaveSnapshotResult> callback) {
    Log("SaveSnapshot");
    _saveSnapshotCallback = std::move(callback);
    EnginePlayerJava.Call("saveSnapshot", data);
}
void MovraGoogleSdk::SubmitScore(const std::string& leaderboardId, std::int64_t score) {
    Log(F::Format("SubmitScore leaderboardId={0} ,score={1}", {leaderboardId, std::to_string(score)}));
    // The score travels as decimal text, which carries the full 64-bit range without narrowing it
    // to an int.
    EnginePlayerJava.Call("submitScore", leaderboardId, std::to_string(score));
}
void MovraGoogleSdk::ShowLeaderboard(const std::string& leaderboardId) {
    Log("ShowLeaderboard leaderboardId=" + leaderboardId);
    EnginePlayerJava.Call("showLeaderboard", leaderboardId);
}
void MovraGoogleSdk::LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                       LeaderboardCollection leaderboardCollection,
                                                       ResultAction<CurrentPlayerLeaderboardScoreLoadResult> callback) {
    Log(F::Format("loadCurrentPlayerLeaderboardScore leaderboardId={0} span={1} leaderboardCollection={2}",
                  {leaderboardId, std::to_string(static_cast<int>(span)),
                   std::to_string(static_cast<int>(leaderboardCollection))}));
    _currentPlayerLeaderboardScoreLoadCallback = std::move(callback);
    // Both enums cross as plain integers, so renumbering their members would change what the host
    // is asked for without any compile error. LoadTopScores depends on the same values.
    EnginePlayerJava.Call("loadCurrentPlayerLeaderboardScore", leaderboardId, static_cast<int>(span),
                          static_cast<int>(leaderboardCollection));
}
void MovraGoogleSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                   LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                                   ResultAction<TopScoresLoadResult> callback) {
    Log(F::Format("LoadTopScores leaderboardId={0} span={1} leaderboardCollection={2} maxResults={3} forceReload={4}",
                  {leaderboardId, std::to_string(static_cast<int>(span)),
                   std::to_string(static_cast<int>(leaderboardCollection)), F::Text(maxResults), F::Text(forceReload)}));
    _topScoresLoadCallback = std::move(callback);
    EnginePlayerJava.Call("loadTopScores", leaderboardId, static_cast<int>(span), static_cast<int>(leaderboardCollection),
                          maxResults, forceReload);
}
void MovraGoogleSdk::ShowAchievements() {
    Log("ShowAchievements");
    EnginePlayerJava.Call("showAchievements");
}
void MovraGoogleSdk::UnlockAchievement(const std::string& achievementId) {
    Log("UnlockAchievement achievementId=" + achievementId);
    EnginePlayerJava.Call("unlockAchievement", achievementId);
}
void MovraGoogleSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
    Log(F::Format("IncrementAchievement achievementId={0} incrementValue={1}", {achievementId, F::Text(incrementValue)}));
    EnginePlayerJava.Call("incrementAchievement", achievementId, incrementValue);
}

bool MovraGoogleSdk::IsRequirePushPermission() {
    const bool flag = EnginePlayerJava.CallReturn<bool>("isPushPermission");
    Log(F::Format("IsRequirePushPermission {0}", {F::Text(flag)}));
    return flag;
}
void MovraGoogleSdk::OpenPush() {
    Log("OpenPush");
    EnginePlayerJava.Call("openPush");
}
// Shares the host method with GetCrossRewardMessage; the key alone decides which message comes
// back.
std::string MovraGoogleSdk::GetPushRewardMessage(const std::string& key) {
    Log("GetPushRewardMessage " + key);
    return EnginePlayerJava.CallReturn<std::string>("getRewardMessage", key);
}
std::string MovraGoogleSdk::GetCrossRewardMessage(const std::string& key) {
    Log("GetCrossRewardMessage " + key);
    return EnginePlayerJava.CallReturn<std::string>("getRewardMessage", key);
}

// Builds the list all or nothing: an answer that is not a list, or a single entry that lacks a
// key, gives an empty list and an error in the log. An empty answer gives an empty list with no
// error.
std::vector<CrossInfo> MovraGoogleSdk::GetCrossList(const std::string& type, int count) {
    const std::string text = EnginePlayerJava.CallReturn<std::string>("getCrossList", type, count);
    Log(F::Format("GetCrossList type={0}, count={1}, list={2}", {type, F::Text(count), text}));
    if (text.empty()) return {};
    std::string parseError;
    const Json parsed = engine::JsonText::ParseOrdered(text, &parseError);
    // Also catches text that could not be parsed, as a discarded value is not an array. The
    // parser's reason is added only for nesting that is too deep.
    if (!parsed.is_array()) {
        HostAnswerError("getCrossList: the answer is not a JSON list" + (parseError == engine::JsonText::kTooDeep ? " (" + parseError + ")" : std::string()));
        return {};
    }
    static const char* const keys[] = {"game_type", "game_name", "game_package", "game_pic",
                                       "game_text", "game_install", "game_weight"};
    auto textOf = [](const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    std::vector<CrossInfo> list;
    for (const Json& item : parsed) {
        // Checked before the members are read: operator[] on a const JSON object is undefined for
        // a missing key. The object test comes first and stops the search on entries of another
        // kind.
        const bool complete =
            item.is_object() && std::all_of(std::begin(keys), std::end(keys), [&](const char* k) { return item.contains(k); });
        if (!complete) {
            HostAnswerError("getCrossList: an entry lacks one of its keys");
            return {};
        }
        CrossInfo info;
        info.type = textOf(item["game_type"]);
        info.name = textOf(item["game_name"]);
        info.package = textOf(item["game_package"]);
        info.pic = textOf(item["game_pic"]);
        // A description that is not a string becomes empty; textOf would turn a null into the word
        // "null" for the player to read.
        info.desc = item["game_text"].is_string() ? item["game_text"].get<std::string>() : std::string();
        // Only the integer 1 counts as installed; true and "1" read as false.
        info.isInstall = item["game_install"].is_number_integer() && item["game_install"].get<std::int64_t>() == 1;
        const Json& weight = item["game_weight"];
        // The range is tested on the 64-bit value before it is narrowed: 3000000000 gives 0 here,
        // not a wrapped number. A fraction or a text also gives 0.
        info.weight = weight.is_number_integer() && weight.get<std::int64_t>() >= INT32_MIN && weight.get<std::int64_t>() <= INT32_MAX
                          ? static_cast<int>(weight.get<std::int64_t>())
                          : 0;
        list.push_back(std::move(info));
    }
    Log("返回的crossList为 " + VentoJson::ToJson(list));
    return list;
}

// The host call needs both the package and the type. If either is empty the action ends with a log
// line and the caller is not told.
void MovraGoogleSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
    Log(std::string("CrossAction action=") + CrossActionName(action) + ", crossInfo=" + VentoJson::ToJson(crossInfo) +
        ", sceneId=" + sceneId);
    if (crossInfo.package.empty()) {
        Log("crossInfo.package is empty");
        return;
    }
    if (crossInfo.type.empty()) {
        Log("crossInfo.type is empty");
        return;
    }
    // The host expects these lower-case words; the capitalised names from CrossActionName serve
    // the log alone.
    EnginePlayerJava.Call("crossAction", std::string(action == CrossActionType::Click ? "click" : "show"), crossInfo.package,
                          crossInfo.type, sceneId);
}

bool MovraGoogleSdk::IsAvailableNewVersion() {
    const std::string info = EnginePlayerJava.CallReturn<std::string>("getUpdateInfo");
    Log("IsAvailableNewVersion " + info);
    // The content of the update information is not examined; a text of any kind means that a new
    // version is there.
    return !info.empty();
}
void MovraGoogleSdk::StartUpdateNewVersion() {
    Log("StartUpdateNewVersion..");
    EnginePlayerJava.Call("startUpdate");
}
void MovraGoogleSdk::ShowPrivacy() {
    Log("ShowPrivacy");
    EnginePlayerJava.Call("showPrivacyOptions");
}
bool MovraGoogleSdk::IsEURegion() {
    Log("GetEURegionFlag...");
    const bool flag = EnginePlayerJava.CallReturn<bool>("isEURegion");
    Log(F::Format("GetEURegionFlag flag:{0}", {F::Text(flag)}));
    return flag;
}
// The privacy button follows the region, so each call asks the host again and writes the region's
// log lines.
bool MovraGoogleSdk::IsSupportPrivacyBtn() { return IsEURegion(); }

DeviceInfo MovraGoogleSdk::GetDeviceInfo() {
    Log("GetDeviceInfo...");
    const std::string text = EnginePlayerJava.CallReturn<std::string>("getDeviceInfo");
    Log(text);
    if (text.empty()) return {};  // the host has none to give
    std::string error;
    auto info = VentoJson::FromJson<DeviceInfo>(text, &error);
    // An unreadable answer is logged and gives a default record, so callers get a usable value in
    // either case.
    if (!info) {
        HostAnswerError("getDeviceInfo: " + error);
        return {};
    }
    // Fills the second spelling of the field from the one just read, so callers may use either. It
    // must follow the parse, as it overwrites whatever GAID held.
    info->GAID = info->gaid;
    return *info;
}

void MovraGoogleSdk::PhoneVibrate(const std::string& type) {
    Log("PhoneVibrate is type:" + type);
    EnginePlayerJava.Call("phoneVibrate", type);
}

void MovraGoogleSdk::RequestAssetDelivery(const std::string& packName, AssetDeliveryAction action) {
    Log("RequestAssetDelivery packName=" + packName);
    _requestAssetDeliveryResult = std::move(action);
    // The same clean-up is applied in GetAssetPath, RemovePack and CancelPack, so a pack requested
    // as "Level1" is found again as "pad_level1".
    EnginePlayerJava.Call("requestAssetDelivery", ChangePackName(packName));
}
std::string MovraGoogleSdk::GetAssetPath(const std::string& packName) {
    Log("GetAssetPath packName=" + packName);
    return EnginePlayerJava.CallReturn<std::string>("getAssetPath", ChangePackName(packName));
}
void MovraGoogleSdk::RemovePack(const std::string& packName) {
    Log("RemovePack packName=" + packName);
    EnginePlayerJava.Call("removePack", ChangePackName(packName));
}
void MovraGoogleSdk::CancelPack(const std::string& packName) {
    Log("CancelPack packName=" + packName);
    EnginePlayerJava.Call("cancelPack", ChangePackName(packName));
}
// Only stores the callback; the host is not called. A message that came before this is not
// repeated, so set it early.
void MovraGoogleSdk::SetInOutCallback(TextAction callback) {
    Log("SetInOutCallback...");
    _inOutCallback = std::move(callback);
}

}  // namespace Korvo
