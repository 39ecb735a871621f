/*
 * Passes the host's answers on to the callbacks, ad handlers and purchase listener stored in the
 * adapter. Text and JSON answers are first parsed into records; one that cannot be parsed becomes
 * a failure record or an empty list, plus a log line. The stored flags and callbacks decide who is
 * told, so they must be in place before the answer arrives. Product and subscription answers bring
 * only a success flag: the handler then asks the host for the data and caches it. A delivered
 * asset pack is copied into the runtime folder before its callback runs.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/host/FileDigest.h"
#include "engine/log/Log.h"
#include "sdk/BaskSdkListener.h"
#include "sdk/IADResultHandlerInvoker.h"
#include "sdk/KorvoSdk.h"
#include "sdk/MovraGoogleSdk.h"
#include "sdk/PlayAssetDeliveryPaths.h"
#include "sdk/SdkFormat.h"
#include "sdk/VentoJson.h"
#include "engine/reflect/JsonText.h"

// The incoming half of the Google-channel adapter: what it does with each result the host
// reports through the callback object.

namespace Korvo {
namespace {

using Json = nlohmann::ordered_json;
using F = SdkFormat;
namespace fs = std::filesystem;

// Accepts the text only if the whole of it is a decimal int: "8000" gives 8000, while "8000x", "
// 8000", "+8000", empty text and a number too large for int give nullopt.
std::optional<int> ParseCode(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Missing and null members both read as empty text. A member of another type is written as JSON,
// so a player_id sent as the number 42 becomes "42" instead of raising a type error.
std::string TextOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void HostAnswerError(const std::string& what) { engine::Log::Error("[MovraGoogleSdk] " + what); }

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Compares whole path components, so with root /data/pad_assets the path /data/pad_assets/aa/x is
// inside but /data/pad_assets2/x is not. The root itself does not count as inside, because nothing
// is left of the path after the match. The comparison is purely lexical and does not touch the
// disk.
bool Inside(const fs::path& root, const fs::path& path) {
    const fs::path r = root.lexically_normal();
    const fs::path p = path.lexically_normal();
    auto [ri, pi] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    // A root written with a trailing slash ends in an empty component that the path lacks; that
    // one unmatched component is accepted.
    const bool rootMatched = ri == r.end() || (std::next(ri) == r.end() && ri->empty());
    return rootMatched && pi != p.end();
}

// Takes the record by value, so only the copy's token is replaced and the caller can still hand on
// the real one.
template <class R> std::string MaskedToken(R record) {
    record.token = KorvoSdk::SecretText(record.token);
    return VentoJson::ToJson(record);
}

}  // namespace

// One answer settles both kinds of login if both are pending, and a kind that is not pending is
// left alone. The two may end differently: a uid of "test" fails the Google login while the plain
// login still succeeds.
void MovraGoogleSdk::OnLoginResult(const std::optional<MovraLoginResult>& result) {
    Log(F::Format("OnLoginResult...{0}", {result ? MaskedToken(*result) : std::string()}));
    if (result) {
        if (_isCallGoogleLogin) {
            // Cleared before the callback runs, so a login started from inside the callback keeps
            // its own flag, and a second answer does not fire the callback again.
            _isCallGoogleLogin = false;
            const std::string& uid = result->uid;
            if (!uid.empty() && uid != "test" && uid != "null") {
                _userId = uid;
                _userPicUrl = result->userPic;
                Log("google login success uid=" + uid + ", name=" + result->name);
                // The callback runs through a local copy, which lets it replace or clear the
                // member while it is running. A user without a name is reported with the uid in
                // its place.
                if (auto success = _loginGoogleSuccess) success(uid, result->name.empty() ? uid : result->name);
            } else {
                Log("google login fail1");
                if (auto fail = _loginGoogleFail) fail();
            }
        }
        // The plain login only asks that the host answered; it keeps no user.
        if (_isCallLogin) {
            _isCallLogin = false;
            Log("login success");
            if (auto success = _loginSuccess) success();
        }
        return;
    }
    // No result at all: whichever logins are pending fail, and the stored user id and picture stay
    // as they were.
    if (_isCallGoogleLogin) {
        _isCallGoogleLogin = false;
        Log("google login fail");
        if (auto fail = _loginGoogleFail) fail();
    }
    if (_isCallLogin) {
        _isCallLogin = false;
        Log("login fail");
        if (auto fail = _loginFail) fail();
    }
}

void MovraGoogleSdk::OnPayResult(const std::optional<MovraPayResult>& result) {
    Log(F::Format("OnPayResult {0}", {result ? MaskedToken(*result) : std::string()}));
    // Must come before the lines below, which dereference the result.
    if (!result) {
        Log("OnPayResult fail");
        return;
    }
    // Placeholder {3} is given empty text, so this line never carries the token; the listener call
    // below passes the real one.
    Log(F::Format("支付结果={0}，商品ID={1}，订单ID={2}，token={3}，失败码={4}，失败信息={5}",
                  {F::Text(result->state), result->productId, result->cpOrderId, "", result->code, result->msg}));
    if (const auto& listener = SdkListener())
        listener->InvokeOnPayResult(result->state, result->productId, result->cpOrderId, result->token, result->code,
                                    result->msg);
    Log("发货完成。。");
}

// Works in three steps whose order matters: a reward settles the waiting request, the ad type
// picks the handler, then the event is reported. Showed, rewarded, closed calls the video callback
// once with true; showed, closed, rewarded calls it with false and then with true.
void MovraGoogleSdk::OnAdResult(const MovraAdResult& result) {
    const std::string& adType = result.adType;
    const std::string& eventType = result.eventType;
    Log("OnAdResult：adtype:" + adType + ",eventType:" + eventType + ",scene:" + result.adId);

    if (adType == MovraAdResult::AD_TYPE_VIDEO && eventType == MovraAdResult::AD_EVENT_REWARDED) {
        // A request is rewarded once: a repeated or late reward report finds no callback.
        _videoRewardFag = true;
        if (auto outcome = std::exchange(_onVideoDelegate, nullptr)) outcome(true);
        // A rewarded interstitial is also settled by a report of the video type, so both requests
        // and both flags are handled together here.
        _intersRewardFag = true;
        if (auto outcome = std::exchange(_onRewardIntersDelegate, nullptr)) outcome(true);
    }

    // Stays null for an unknown ad type or an invoker that was not set. The tests below check
    // handler before comparing it, since a null handler would otherwise equal an unset invoker and
    // run the wrong branch.
    IADResultHandlerInvoker* handler = nullptr;
    if (adType == MovraAdResult::AD_TYPE_BANNER) handler = _bannerInvoker;
    else if (adType == MovraAdResult::AD_TYPE_INTERS) handler = _intersInvoker;
    else if (adType == MovraAdResult::AD_TYPE_VIDEO) handler = _videoInvoker;
    else if (adType == MovraAdResult::AD_TYPE_NATIVE) handler = _bigNativeInvoker;

    if (eventType == MovraAdResult::AD_EVENT_SHOWED) {
        // A new video starts unrewarded; without the reset, the reward of the previous one would
        // hide a close without a reward.
        if (adType == MovraAdResult::AD_TYPE_VIDEO) _videoRewardFag = _intersRewardFag = false;
        // Taken out of the member before the call, so it fires for one showing only.
        if (adType == MovraAdResult::AD_TYPE_INTERS)
            if (auto onShow = std::exchange(_intersShowDelegate, nullptr)) onShow();
        if (handler) handler->InvokeOnShowSuccess();
    } else if (eventType == MovraAdResult::AD_EVENT_CLOSED) {
        if (handler && handler == _videoInvoker) {
            // A close without a reward fails the request but keeps it: a reward reported after
            // the close still counts, once.
            if (!_videoRewardFag)
                if (auto outcome = _onVideoDelegate) outcome(false);
            // Unlike the video request, this one is removed on failure, so a reward reported after
            // the close no longer reaches it.
            if (!_intersRewardFag)
                if (auto outcome = std::exchange(_onRewardIntersDelegate, nullptr)) outcome(false);
        } else if (handler && handler == _intersInvoker) {
            if (auto onClose = _intersCloseDelegate) onClose();
            // Logs True when no close callback is set; the member is read again here, after the
            // callback has run.
            KorvoSdk::Log(F::Format("插页关闭回调{0}", {F::Text(!_intersCloseDelegate)}));
        } else if (handler && handler == _bigNativeInvoker) {
            if (auto onClose = _nativeCloseDelegate) onClose();
            KorvoSdk::Log(F::Format("原生关闭回调{0}", {F::Text(!_nativeCloseDelegate)}));
        }
        // The handler hears of the close after the request's own callback.
        if (handler) handler->InvokeOnAdClosed();
    } else if (eventType == MovraAdResult::AD_EVENT_CLICK) {
        // Clicks are passed on for interstitial and video ads only; banner and native clicks end
        // here.
        if (handler && (handler == _intersInvoker || handler == _videoInvoker)) handler->InvokeOnAdClicked();
    }
}

// The type selects the record to build and the callback to fire. The code arrives as text and is
// parsed once for all types; if that fails, the callback still gets a record, with badCode as its
// message, so the requester is not left waiting.
void MovraGoogleSdk::OnSnapshotResult(const MovraSnapshotResult& result) {
    Log("OnSnapshotResult type:" + result.type + " ,code:" + result.code + " ,data:" + result.data);
    const std::optional<int> code = ParseCode(result.code);
    const std::string badCode = "the code \"" + result.code + "\" is not an integer";

    if (result.type == MovraSnapshotResult::TYPE_LOGIN) {
        LoginGooglePlayGameResult r;
        std::string error;
        if (!code) {
            // Only LoginPass carries a player as JSON, for example
            // {"player_id":"a1","player_name":null}, which gives id "a1" and an empty name. With
            // any other code the data is the failure message.
            error = badCode;
        } else if (*code == static_cast<int>(GooglePlayGameCode::LoginPass)) {
            std::string parseError;
            const Json player = engine::JsonText::ParseOrdered(result.data, &parseError);
            if (player.is_object()) {
                r.playerId = TextOf(player, "player_id");
                r.playerName = TextOf(player, "player_name");
            } else {
                // The parser's own reason is added only when the nesting was too deep; other parse
                // failures keep the general text.
                error = "the player is not a JSON object" + (parseError == engine::JsonText::kTooDeep ? " (" + parseError + ")" : "");
            }
        } else {
            r.failMsg = result.data;
        }
        // A login whose player cannot be read is reported as LoginNot, even though the host's code
        // was LoginPass.
        if (!error.empty()) {
            Log("OnSnapshotResult login Exception: " + error);
            r = LoginGooglePlayGameResult{static_cast<int>(GooglePlayGameCode::LoginNot), "", "", error};
        } else {
            r.code = *code;
        }
        if (auto callback = _loginGooglePlayGameCallback) callback(r);
    } else if (result.type == MovraSnapshotResult::TYPE_LOAD) {
        LoadSnapshotResult r;
        if (!code) {
            Log("OnSnapshotResult load Exception: " + badCode);
            r = LoadSnapshotResult{static_cast<int>(GooglePlayGameCode::LoginNot), badCode, ""};
        } else {
            r.code = *code;
            // The same data field is the snapshot on LoadCompleted and the failure message on any
            // other code.
            if (*code == static_cast<int>(GooglePlayGameCode::LoadCompleted)) r.data = result.data;
            else r.failMsg = result.data;
        }
        if (auto callback = _loadSnapshotCallback) callback(r);
    } else if (result.type == MovraSnapshotResult::TYPE_SAVE) {
        SaveSnapshotResult r;
        if (!code) {
            Log("OnSnapshotResult save Exception: " + badCode);
            r = SaveSnapshotResult{static_cast<int>(GooglePlayGameCode::LoginNot), badCode};
        } else {
            r.code = *code;
            if (*code != static_cast<int>(GooglePlayGameCode::SaveCompleted)) r.failMsg = result.data;
        }
        if (auto callback = _saveSnapshotCallback) callback(r);
    } else if (result.type == MovraSnapshotResult::TYPE_SCORE) {
        // Starts as badCode so that, when parsing is skipped for want of a code, the failure
        // branch below already has its message.
        std::string error = code ? std::string() : badCode;
        std::optional<CurrentPlayerLeaderboardScoreLoadResult> r;
        if (code) r = VentoJson::FromJson<CurrentPlayerLeaderboardScoreLoadResult>(result.data, &error);
        if (r) {
            // The host's code replaces whatever code the JSON may have set.
            r->code = *code;
        } else {
            Log("OnSnapshotResult score Exception: " + error);
            // A failed parse leaves the optional empty, so a default record is created before its
            // fields are set.
            r.emplace();
            r->code = static_cast<int>(GooglePlayGameCode::CurrentPlayerLeaderboardScoreLoadFailed);
            r->failMsg = error;
        }
        if (auto callback = _currentPlayerLeaderboardScoreLoadCallback) callback(*r);
    } else if (result.type == MovraSnapshotResult::TYPE_TOP_SCORES) {
        // Follows the same steps as the player's score above, with its own record type and failure
        // code.
        std::string error = code ? std::string() : badCode;
        std::optional<TopScoresLoadResult> r;
        if (code) r = VentoJson::FromJson<TopScoresLoadResult>(result.data, &error);
        if (r) {
            r->code = *code;
        } else {
            Log("OnSnapshotResult topScores Exception: " + error);
            r.emplace();
            r->code = static_cast<int>(GooglePlayGameCode::TopScoresLoadFailed);
            r->failMsg = error;
        }
        if (auto callback = _topScoresLoadCallback) callback(*r);
    } else {
        Log("OnSnapshotResult 未知type");
    }
}

void MovraGoogleSdk::OnRemoteConfigResult(const std::string& config) {
    Log("OnRemoteConfigResult:" + config);
    if (auto callback = _remoteConfigResult) callback(config);
}

// A failed request leaves the cache alone and hands over the last list together with
// success=false; before the first success that list is empty.
void MovraGoogleSdk::OnProductInfoResult(bool success) {
    if (success) _cacheProducts = GetProductInfoArray();
    const std::vector<ProductInfo> products = _cacheProducts.value_or(std::vector<ProductInfo>{});
    if (auto callback = _requestProductInfoResult) callback(success, products);
}

// Asks the host synchronously and parses the answer. An unreadable answer gives an empty list,
// which the caller cannot tell from a host with no products.
std::vector<ProductInfo> MovraGoogleSdk::GetProductInfoArray() {
    Log("GetProductInfoArray");
    const std::string text = EnginePlayerJava.CallReturn<std::string>("getProductInfo");
    Log("GetProductInfoArray:" + text);
    std::string error;
    auto products = VentoJson::FromJson<std::vector<ProductInfo>>(text, &error);
    if (!products) {
        Log("解析商品信息失败:" + text + ",返回空清单");
        HostAnswerError("getProductInfo: " + error);
        return {};
    }
    return *products;
}

void MovraGoogleSdk::OnReqSubStateResult(bool flag) {
    Log(F::Format("OnReqSubStateResult {0}", {F::Text(flag)}));
    // An unreadable answer caches an empty list here, replacing the earlier one; a false flag
    // keeps the earlier one.
    if (flag) _cacheSubscribeState = GetSubscribeStates().value_or(std::vector<SubscribeState>{});
    const std::vector<SubscribeState> states = _cacheSubscribeState.value_or(std::vector<SubscribeState>{});
    if (auto callback = _requestSubscribeStatesResult) callback(flag, states);
}

// Expects an object keyed by product id. It is all or nothing: one bad entry gives nullopt for the
// whole answer, so a partial list is never taken for a complete one.
std::optional<std::vector<SubscribeState>> MovraGoogleSdk::GetSubscribeStates() {
    Log("GetSubscribeStates");
    const std::string text = EnginePlayerJava.CallReturn<std::string>("getAllSubInfo");
    auto failed = [&](const std::string& why) {
        Log("解析订阅信息失败: " + text);
        HostAnswerError("getAllSubInfo: " + why);
        return std::nullopt;
    };
    std::string parseError;
    const Json parsed = engine::JsonText::ParseOrdered(text, &parseError);
    if (!parsed.is_object()) return failed("the answer is not a JSON object" + (parseError == engine::JsonText::kTooDeep ? " (" + parseError + ")" : ""));
    std::vector<SubscribeState> states;
    for (const auto& [productId, value] : parsed.items()) {
        std::string error;
        // The entry is written back to text because FromJson reads text; the product id serves
        // only to name the entry in an error.
        auto state = VentoJson::FromJson<SubscribeState>(value.dump(), &error);
        if (!state) return failed(productId + ": " + error);
        // The host sends seconds; the record holds milliseconds.
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
        // Checked before multiplying, because signed overflow is undefined behaviour. A value of
        // 90 becomes 90000; anything beyond 9223372036854775 either way is refused.
        if (state->expireTime > limit || state->expireTime < -limit) return failed(productId + ": expireTime out of range");
        state->expireTime *= 1000;
        states.push_back(std::move(*state));
    }
    return states;
}

void MovraGoogleSdk::OnInOutResult(const std::string& ext) {
    if (auto callback = _inOutCallback) callback(ext);
}

// The data is a map printed as text, not JSON. "{packName=level1, status=4}" is stripped to
// "packName=level1,status=4", split at commas, and the first piece that starts with "packName="
// gives "level1".
void MovraGoogleSdk::OnFetchPadResult(const std::string& code, const std::string& data) {
    Log("OnFetchPadResult code=" + code + ", data=" + data);
    if (code == "4") {  // the pack is on the device
        Log("[PAD][data]" + data);
        std::string flat;
        for (char c : data)
            if (c != '{' && c != '}' && c != ' ') flat += c;
        std::optional<std::string> packName;
        for (std::size_t start = 0; start <= flat.size();) {
            // The last piece has no comma after it: find returns npos, min turns that into the
            // length, and the next start lies past the end, which stops the loop.
            const std::size_t comma = std::min(flat.find(',', start), flat.size());
            const std::string piece = flat.substr(start, comma - start);
            if (piece.rfind("packName=", 0) == 0) {
                packName = piece.substr(9);
                break;
            }
            start = comma + 1;
        }
        if (packName) {
            Log("[PAD][packName]" + *packName);
            CopyFolderIfNoExistsOrMD5NoMatch(GetAssetPath(*packName), PlayAssetDeliveryPaths::RuntimePathRoot());
        }
    }
    // Runs after the copy, so the files that were copied are already in place when the caller is
    // told. Copy errors are only logged; code and data go on unchanged.
    if (auto callback = _requestAssetDeliveryResult) callback(code, data);
}

// Copies the files under the pack's assets folder to the same relative places under `to`, skipping
// those whose MD5 already matches. After an interrupted run, a repeat therefore copies only what
// is missing or different. Nothing is deleted from the target, and a missing source folder ends
// the call quietly.
void MovraGoogleSdk::CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to) {
    Log("[PAD][CopyFolderIfNoExistsOrMD5NoMatch]" + from + " " + to);
    std::error_code ec;
    if (from.empty() || !fs::is_directory(from, ec)) return;
    const fs::path source = fs::path(Slashes(from)).lexically_normal();
    const fs::path assets = source / "assets";
    const fs::path root = fs::path(Slashes(to)).lexically_normal();

    // The list is completed before any copying, so a folder that cannot be listed leaves the
    // target untouched.
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_normal());
    if (ec) {
        HostAnswerError("[PAD] cannot list the pack folder " + source.string() + ": " + ec.message());
        return;
    }
    // Directory iteration has no defined order; sorting makes the copy order, and so the point
    // where a failure stops it, repeatable.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        // Placed by its path inside the pack's assets folder; nothing may land outside `to`.
        const fs::path relative = file.lexically_relative(assets);
        const fs::path target = (root / relative).lexically_normal();
        if (relative.empty() || *relative.begin() == ".." || !Inside(root, target)) {
            HostAnswerError("[PAD] refused " + file.string() + ": it is not inside the pack's assets folder");
            continue;
        }
        const std::string sourceText = Slashes(file.string());
        const std::string targetText = Slashes(target.string());
        if (PadFileIsMatch(file.string(), target.string())) {
            Log("[PAD][文件一致，跳过复制]from：" + sourceText + " to:" + targetText);
            continue;
        }
        // copy_file does not create parent folders. A folder that already exists is not an error.
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            HostAnswerError("[PAD] cannot make the folder " + target.parent_path().string() + ": " + ec.message());
            return;
        }
        Log("[PAD][复制文件]从 " + sourceText + " 到 " + targetText);
        // A target that differs may already exist, and without overwrite_existing copy_file would
        // report it as an error.
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            // The copy ends at the first file that cannot be copied.
            HostAnswerError("[PAD] cannot copy " + sourceText + " to " + targetText + ": " + ec.message());
            return;
        }
    }
}

// True only when both files could be hashed and the digests agree. A missing target or a failed
// digest counts as different, so the caller tries the copy instead of skipping it.
bool MovraGoogleSdk::PadFileIsMatch(const std::string& filePath1, const std::string& filePath2) {
    std::error_code ec;
    if (!fs::exists(filePath2, ec)) return false;
    const auto first = engine::FileDigest::Md5(filePath1);
    const auto second = engine::FileDigest::Md5(filePath2);
    return first && second && *first == *second;
}

}  // namespace Korvo
