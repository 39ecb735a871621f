#include "sdk/HttpApi.h"

#include "engine/log/Log.h"

namespace Korvo {

// The endpoint chain comes with the HTTP client work; until then both lookups fail at once.
namespace {
constexpr const char* kNoServerInfo = "no server information in this build";
}

void HttpApi::GetNTP(std::function<void(std::int64_t)>, TextAction fail) {
    engine::Log::Error(std::string("[HttpApi] GetNTP: ") + kNoServerInfo);
    if (fail) fail(kNoServerInfo);
}

void HttpApi::GetIp(TextAction, TextAction fail) {
    engine::Log::Error(std::string("[HttpApi] GetIp: ") + kNoServerInfo);
    if (fail) fail(kNoServerInfo);
}

}  // namespace Korvo
