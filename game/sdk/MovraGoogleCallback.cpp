/*
 * Receives the Android host's messages and passes them on as typed results. The type registry maps
 * the method names sent by the host to the members here; each method logs its message, reads the
 * JSON or plain text, and calls the handler stored for that kind. Initialize must run before the
 * first message, since a message without a handler is only logged. Helpers turn JSON members into
 * text, so a handler need not care whether the host sent a number or a string.
 */
#include "sdk/MovraGoogleCallback.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/KorvoSdk.h"
#include "engine/reflect/JsonText.h"

namespace Korvo {
namespace {

using Json = nlohmann::ordered_json;

// The character goes through unsigned char because std::tolower is undefined for negative values,
// which bytes outside ASCII can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The host's JSON object, or none when the text is not one.
std::optional<Json> ReadObject(const std::string& text) {
    Json parsed = engine::JsonText::ParseOrdered(text);
    // Both tests matter: broken text gives a discarded value, while "[1]" or "5" is valid JSON but
    // has no members to read.
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// The text form of a member as the Java side's values print: none when the key is missing or null.
std::optional<std::string> ParseToString(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The capital letter matters to code that compares the text; ParseToBool lowers it first.
    // Numbers take the next line, so a code of 0 becomes "0".
    if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
    return it->dump();
}

// A missing or null member becomes an empty text, so the handler cannot tell it from one sent
// empty.
std::string TextOf(const Json& map, const char* key) { return ParseToString(map, key).value_or(std::string()); }

// Accepts the JSON value true and the strings "true" and "True"; 1, "1" and a missing member read
// as false.
bool ParseToBool(const Json& map, const char* key) {
    const auto text = ParseToString(map, key);
    return text && Lower(*text) == "true";
}

// The message for the SDK log: a token is never written, only whether one was sent.
std::string WithoutToken(Json message) {
    // The message was taken by value, so masking changes this copy alone and the caller can still
    // read the real token for its record.
    if (auto it = message.find("token"); it != message.end())
        *it = KorvoSdk::SecretText(it->is_string() ? it->get<std::string>() : it->dump());
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The raw text of an unreadable message could hold a token: only its length is written.
std::string Unreadable(const std::string& text) { return "<unreadable, " + std::to_string(text.size()) + " characters>"; }

void BadMessage(const std::string& message, const std::string& reason) {
    engine::Log::Error("[MovraGoogleCallback] " + message + ": " + reason);
}

}  // namespace

void MovraGoogleCallback::Register(engine::TypeRegistry& registry) {
    if (registry.Find<MovraGoogleCallback>()) return;  // the methods are listed once
    registry.Register<MovraGoogleCallback>("Korvo::MovraGoogleCallback")
        .Method("OnLoginSuc", &MovraGoogleCallback::OnLoginSuc)
        .Method("OnPaySuc", &MovraGoogleCallback::OnPaySuc)
        .Method("OnAdResult", &MovraGoogleCallback::OnAdResult)
        .Method("OnSnapshotResult", &MovraGoogleCallback::OnSnapshotResult)
        .Method("OnRemoteResult", &MovraGoogleCallback::OnRemoteResult)
        .Method("OnSubResult", &MovraGoogleCallback::OnSubResult)
        .Method("OnProductResult", &MovraGoogleCallback::OnProductResult)
        .Method("OnPadResult", &MovraGoogleCallback::OnPadResult)
        .Method("OnInOutResult", &MovraGoogleCallback::OnInOutResult);
}

// Handlers are matched by position, and several share a type, so two swapped arguments would still
// compile. Calling this again replaces all of them, and an empty handler simply drops its kind of
// message.
void MovraGoogleCallback::Initialize(LoginResult loginResult, PayResult payResult, AdResult adResult,
                                     SnapshotResult snapshotResult, TextAction remoteConfigResult,
                                     FlagResult reqProductInfoResult, FlagResult reqSubStateResult,
                                     AssetDeliveryResult reqAssetDeliveryResult, TextAction onInoutResult) {
    _loginResult = std::move(loginResult);
    _payResult = std::move(payResult);
    _adResult = std::move(adResult);
    _snapshotResult = std::move(snapshotResult);
    _remoteConfigResult = std::move(remoteConfigResult);
    _reqProductInfoResult = std::move(reqProductInfoResult);
    _reqSubStateResult = std::move(reqSubStateResult);
    _requestAssetDeliveryResult = std::move(reqAssetDeliveryResult);
    _onInoutResult = std::move(onInoutResult);
}

// The login handler is called on each path, with no value for an empty or unreadable message, so
// that a waiting login gets its answer.
void MovraGoogleCallback::OnLoginSuc(const std::string& json) {
    if (json.empty()) {
        KorvoSdk::Log("OnLoginSuc ");
        if (_loginResult) _loginResult(std::nullopt);
        return;
    }
    const auto message = ReadObject(json);
    if (!message) {
        KorvoSdk::Log("OnLoginSuc " + Unreadable(json));
        BadMessage("OnLoginSuc", "the message is not a JSON object");
        if (_loginResult) _loginResult(std::nullopt);
        return;
    }
    KorvoSdk::Log("OnLoginSuc " + WithoutToken(*message));
    MovraLoginResult result;
    result.uid = TextOf(*message, "userId");
    result.name = TextOf(*message, "username");
    result.token = TextOf(*message, "token");
    result.userPic = TextOf(*message, "userpic");
    if (_loginResult) _loginResult(result);
}

// Unlike a login, an unreadable message does not reach the handler. A payment that failed does
// reach it, as a record whose state is false.
void MovraGoogleCallback::OnPaySuc(const std::string& json) {
    const auto message = ReadObject(json);
    if (!message) {
        KorvoSdk::Log("OnPaySuc " + Unreadable(json));
        KorvoSdk::Log("OnPaySuc  error :the message is not a JSON object");
        BadMessage("OnPaySuc", "the message is not a JSON object");
        return;
    }
    KorvoSdk::Log("OnPaySuc " + WithoutToken(*message));
    MovraPayResult result;
    result.state = ParseToBool(*message, "state");
    result.productId = TextOf(*message, "productId");
    result.cpOrderId = TextOf(*message, "cpOrderId");
    result.token = TextOf(*message, "token");
    result.code = TextOf(*message, "code");
    result.msg = TextOf(*message, "msg");
    if (_payResult) _payResult(result);
}

void MovraGoogleCallback::OnAdResult(const std::string& json) {
    KorvoSdk::Log("OnAdResult " + json);
    const auto message = ReadObject(json);
    if (!message) {
        KorvoSdk::Log("OnAdResult  error :the message is not a JSON object");
        BadMessage("OnAdResult", "the message is not a JSON object");
        return;
    }
    MovraAdResult result;
    result.eventType = TextOf(*message, "eventType");
    result.adType = TextOf(*message, "adType");
    result.adId = TextOf(*message, "adId");
    if (_adResult) _adResult(result);
}

void MovraGoogleCallback::OnSnapshotResult(const std::string& json) {
    KorvoSdk::Log("OnSnapshotResult " + json);
    const auto message = ReadObject(json);
    if (!message) {
        KorvoSdk::Log("OnSnapshotResult error: the message is not a JSON object");
        BadMessage("OnSnapshotResult", "the message is not a JSON object");
        return;
    }
    MovraSnapshotResult result;
    result.type = TextOf(*message, "type");
    result.code = TextOf(*message, "code");
    result.data = TextOf(*message, "data");
    if (_snapshotResult) _snapshotResult(result);
}

// The configuration goes on as raw text; reading it is left to the handler.
void MovraGoogleCallback::OnRemoteResult(const std::string& config) {
    KorvoSdk::Log("OnRemoteResult " + config);
    if (_remoteConfigResult) _remoteConfigResult(config);
}

void MovraGoogleCallback::OnSubResult(const std::string& text) {
    KorvoSdk::Log("OnSubResult json: " + text);
    // The whole text must be "true" in any letter case; an empty text, "1" or "true" with a blank
    // beside it counts as false.
    if (_reqSubStateResult) _reqSubStateResult(Lower(text) == "true");
}

void MovraGoogleCallback::OnProductResult(const std::string& text) {
    KorvoSdk::Log("OnProductResult json: " + text);
    if (_reqProductInfoResult) _reqProductInfoResult(Lower(text) == "true");
}

void MovraGoogleCallback::OnPadResult(const std::string& json) {
    KorvoSdk::Log("OnPadResult json: " + json);
    const auto message = ReadObject(json);
    if (!message) {
        KorvoSdk::Log("OnPadResult error: the message is not a JSON object");
        BadMessage("OnPadResult", "the message is not a JSON object");
        return;
    }
    // The two members are passed as separate texts in the order code, data. Both are strings, so
    // the compiler would not notice a swap.
    if (_requestAssetDeliveryResult) _requestAssetDeliveryResult(TextOf(*message, "code"), TextOf(*message, "data"));
}

void MovraGoogleCallback::OnInOutResult(const std::string& ext) {
    KorvoSdk::Log("OnInOutResult ext: " + ext);
    if (!_onInoutResult) return;
    // An exception derived from std::exception ends here with a log line and does not travel back
    // into the code that delivered the message.
    try {
        _onInoutResult(ext);
    } catch (const std::exception& e) {
        KorvoSdk::Log(std::string("OnInOutResult error: ") + e.what());
    }
}

}  // namespace Korvo
