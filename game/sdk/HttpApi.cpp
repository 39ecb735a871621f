/*
 * Finds the server's time and the client's address by asking a list of endpoints one after another
 * until one gives a usable answer. GetServerInfo builds the list and TryNext walks it, sending
 * each request through the KorvoSdk facade and handing the reply to Read, which picks the format
 * by market and URL. GetNTP and GetIp are narrow views of the same result. The endpoints and the
 * remembered address are shared by all calls, while each call's queue is its own.
 */
#include "sdk/HttpApi.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "sdk/CommonTool.h"
#include "sdk/KorvoSdk.h"
#include "sdk/SdkFormat.h"
#include "engine/reflect/JsonText.h"

namespace Korvo {
namespace {

using Json = nlohmann::json;

HttpApi::Endpoints& Configured() {
    static HttpApi::Endpoints endpoints;
    return endpoints;
}

// One GetServerInfo: its own queue of endpoints, so that concurrent calls do not meet.
struct Chain {
    // Filled once at the start and consumed from the front, so each source is asked at most once
    // per call.
    std::deque<std::string> urls;
    ResultAction<HttpApi::ServerInfo> success;
    TextAction fail;
    // Fixed when the call starts, so that every reply is read by the rule that chose its URL.
    bool sea = false;
};

std::optional<std::int64_t> Integer(const Json& j) {
    if (j.is_number_integer()) {
        // Checked before the signed read, which would wrap: 9223372036854775808 would turn
        // negative, so it gives none. Fractions and numbers in quotes give none as well.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return j.get<std::int64_t>();
    }
    return std::nullopt;
}

// The `data` member of an envelope: none when it is absent or null; false when it is malformed.
bool ReadServerInfo(const Json& envelope, std::optional<HttpApi::ServerInfo>& out) {
    // Cleared first, so that a true result with an empty out can only mean that there was no data.
    out.reset();
    const auto it = envelope.find("data");
    if (it == envelope.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    HttpApi::ServerInfo info;
    if (auto ipIt = it->find("clientIp"); ipIt != it->end() && !ipIt->is_null()) {
        if (!ipIt->is_string()) return false;
        info.clientIp = ipIt->get<std::string>();
    }
    for (auto [key, field] : {std::pair{"serverTimeMillis", &info.serverTimeMillis}, std::pair{"serverTimeSeconds", &info.serverTimeSeconds}}) {
        const auto member = it->find(key);
        if (member == it->end() || member->is_null()) continue;
        const auto value = Integer(*member);
        if (!value) return false;
        *field = *value;
    }
    // Assigned only after every member has been read, so a malformed one leaves out empty and not
    // half filled.
    out = info;
    return true;
}

void Remember(const std::string& clientIp) {
    // An empty address must not set the flag, or GetIp would go on answering with it and never ask
    // again.
    if (clientIp.empty()) return;
    HttpApi::ip = clientIp;
    HttpApi::hasCacheIp = true;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For " 17 \n" the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2 and
    // the result is "17".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const std::string* FindHeader(const std::map<std::string, std::string>& headers, const std::string& name) {
    // Header names ignore case but the map's lookup may not, so the entries are scanned. The
    // returned pointer is into the map and lives only as long as it does.
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return &value;
    }
    return nullptr;
}

void TryNext(const std::shared_ptr<Chain>& chain, const std::string& error);

// A useful answer gives the server information; anything else gives the error for the next try.
std::optional<HttpApi::ServerInfo> Read(const Chain& chain, const std::string& url, const HttpGetSuccessResult& result,
                                        std::string& error) {
    if (chain.sea) {
        const std::string* date = FindHeader(result.Header, "Date");
        if (!date) {
            error = "header no  key:Date";
            return std::nullopt;
        }
        // Seconds since the epoch in UTC, whatever the device's time zone.
        const auto seconds = engine::HttpClient::ParseHttpDate(*date);
        if (!seconds) {
            error = url + " Date:" + *date + " 无法解析";
            return std::nullopt;
        }
        // Overseas sites supply only the time, so the address stays empty and nothing is
        // remembered. The milliseconds have whole-second precision: 1700000000 gives
        // 1700000000000.
        return HttpApi::ServerInfo{"", *seconds * 1000, *seconds};
    }
    if (!result.Data.empty() && (url == HttpApi::MINI_GAME_SERVER_TIME_URL() || url == HttpApi::APP_SERVER_TIME_URL())) {
        const bool mini = url == HttpApi::MINI_GAME_SERVER_TIME_URL();
        const char* name = mini ? "MiniServerInfoResult" : "AppServerInfoResult";
        const Json envelope = engine::JsonText::Parse(result.Data);
        std::optional<HttpApi::ServerInfo> data;
        if (!envelope.is_object() || !ReadServerInfo(envelope, data)) {
            error = std::string(name) + " 无法解析";
            return std::nullopt;
        }
        // Well-formed JSON without data gets its own error text, so the log tells it from a reply
        // that could not be read.
        if (!data) {
            error = std::string(name) + ".data为空";
            return std::nullopt;
        }
        Remember(data->clientIp);
        return data;
    }
    if (!result.Data.empty() && url == HttpApi::OLD_SERVER_TIME_URL()) {
        // "ip|seconds", the seconds perhaps with a fraction.
        const auto bar = result.Data.find('|');
        const std::string seconds = bar == std::string::npos ? std::string() : Trim(result.Data.substr(bar + 1));
        // Drops anything after a second bar; without one, find gives npos and the whole text is
        // kept.
        const std::string cut = seconds.substr(0, seconds.find('|'));
        double value = 0.0;
        const auto [end, ec] = std::from_chars(cut.data(), cut.data() + cut.size(), value);
        // Keeps value * 1000 within 64 bits, since converting a larger double to an integer is
        // undefined. The isfinite test below is needed because from_chars also accepts "inf" and
        // "nan".
        constexpr double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 1000);
        if (bar == std::string::npos || cut.empty() || ec != std::errc{} || end != cut.data() + cut.size() ||
            !std::isfinite(value) || std::fabs(value) >= limit) {
            error = url + " 返回内容无法解析:" + result.Data;
            return std::nullopt;
        }
        const std::string clientIp = result.Data.substr(0, bar);
        Remember(clientIp);
        // "ip|1700000000.25" gives 1700000000250 milliseconds and 1700000000 seconds; the fraction
        // survives only in the milliseconds.
        return HttpApi::ServerInfo{clientIp, static_cast<std::int64_t>(value * 1000.0), static_cast<std::int64_t>(value)};
    }
    error = url + " 域名出错了";
    return std::nullopt;
}

void TryNext(const std::shared_ptr<Chain>& chain, const std::string& error) {
    // Out of sources: the caller hears only the last error, as earlier ones were replaced on the
    // way.
    if (chain->urls.empty()) {
        if (chain->fail) chain->fail(error);
        return;
    }
    const std::string url = chain->urls.front();
    chain->urls.pop_front();
    // Looked up again for every try, because replies may arrive after the facade has gone. The
    // call then fails at once and the remaining sources are not asked.
    KorvoSdk* sdk = KorvoSdk::Instance();
    if (!sdk) {
        if (chain->fail) chain->fail("no SDK facade: no scene is running");
        return;
    }
    // Both callbacks hold the chain by shared_ptr, which keeps the queue and the caller's
    // callbacks alive until a reply comes. An unusable reply and a failed request lead to the same
    // next step.
    sdk->HttpGet(
        url,
        [chain, url](const HttpGetSuccessResult& result) {
            KorvoSdk::Log(SdkFormat::Format("TryGetServerInfo code={0}, data={1}", {std::to_string(result.StatusCode), result.Data}));
            std::string failure;
            if (auto info = Read(*chain, url, result, failure)) {
                if (chain->success) chain->success(*info);
            } else {
                TryNext(chain, failure);
            }
        },
        [chain](const std::string& failure) { TryNext(chain, failure); }, {}, 60);
}

}  // namespace

const HttpApi::Endpoints& HttpApi::GetEndpoints() { return Configured(); }
// Set the endpoints before starting a call. A running chain keeps its old URLs, while Read
// compares them with the current ones and would not recognise the reply.
void HttpApi::SetEndpoints(Endpoints endpoints) { Configured() = std::move(endpoints); }
std::string HttpApi::MINI_GAME_SERVER_TIME_URL() { return Configured().miniGameServer + MINI_GAME_SERVER_TIME_PATH; }
std::string HttpApi::APP_SERVER_TIME_URL() { return Configured().appServer + APP_SERVER_TIME_PATH; }
std::string HttpApi::OLD_SERVER_TIME_URL() { return Configured().oldServer + OLD_SERVER_TIME_PATH; }

void HttpApi::GetServerInfo(ResultAction<ServerInfo> success, TextAction fail) {
    KorvoSdk::Log("[HttpApi] GetServerInfo..");
    auto chain = std::make_shared<Chain>();
    chain->success = std::move(success);
    chain->fail = std::move(fail);
    chain->sea = CommonTool::IsSeaApp();
    if (chain->sea) chain->urls.assign(Configured().seaSites.begin(), Configured().seaSites.end());
    else chain->urls = {MINI_GAME_SERVER_TIME_URL(), APP_SERVER_TIME_URL(), OLD_SERVER_TIME_URL()};
    // The empty text is what fail receives if the list is empty from the start, as with no
    // overseas sites configured.
    TryNext(chain, "");
}

void HttpApi::GetNTP(std::function<void(std::int64_t)> success, TextAction fail) {
    GetServerInfo(
        [success = std::move(success)](const ServerInfo& info) {
            if (success) success(info.serverTimeSeconds);
        },
        std::move(fail));
}

void HttpApi::GetIp(TextAction success, TextAction fail) {
    // A remembered address wins in either market and is answered before this call returns, without
    // a request.
    if (hasCacheIp) {
        if (success) success(ip);
        return;
    }
    // The overseas sources carry no address, so asking them would be pointless; an empty text is
    // reported as success.
    if (CommonTool::IsSeaApp()) {
        if (success) success("");
        return;
    }
    GetServerInfo(
        [success = std::move(success)](const ServerInfo& info) {
            if (success) success(info.clientIp);
        },
        std::move(fail));
}

}  // namespace Korvo
