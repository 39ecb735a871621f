#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SdkCallbacks.h"

namespace Korvo {

// Server time and the client's public address. The maker's three endpoints are tried in turn
// until one answers usefully; an overseas build reads the "Date" header of large public sites
// instead. Each failure moves on to the next endpoint; only when all have failed is `fail`
// called, with the last error.
class HttpApi {
public:
    struct ServerInfo {
        std::string clientIp;
        std::int64_t serverTimeMillis = 0;   // since 1970-01-01 00:00 UTC
        std::int64_t serverTimeSeconds = 0;  // since the same instant
    };
    struct MiniServerInfoResult {
        bool succeed = false;
        int code = 0;
        std::string codeMsg;
        std::optional<ServerInfo> data;
    };
    struct AppServerInfoResult {
        int code = 0;
        std::string msg;
        std::string detail;
        std::optional<ServerInfo> data;
    };
    // Where the endpoints live: base addresses (scheme and host, perhaps a port and a path
    // prefix) to which the fixed paths are added, and the overseas sites asked for "Date".
    struct Endpoints {
        std::string miniGameServer = "https://minigame-content.korvogames.com";
        std::string appServer = "https://app-user.korvogames.com";
        std::string oldServer = "https://info.korvogames.com";
        std::vector<std::string> seaSites = {"https://www.google.com", "https://www.microsoft.com",
                                             "https://www.apple.com", "https://www.amazon.com"};
    };

    static constexpr const char* MINI_GAME_SERVER_TIME_PATH = "/api/game_content/server_info";
    static constexpr const char* APP_SERVER_TIME_PATH = "/inner/user/server_info";
    static constexpr const char* OLD_SERVER_TIME_PATH = "/info";

    static const Endpoints& GetEndpoints();
    static void SetEndpoints(Endpoints endpoints);
    static std::string MINI_GAME_SERVER_TIME_URL();
    static std::string APP_SERVER_TIME_URL();
    static std::string OLD_SERVER_TIME_URL();

    // The address learned from the maker's endpoints; kept for the whole run.
    static inline bool hasCacheIp = false;
    static inline std::string ip;

    static void GetServerInfo(ResultAction<ServerInfo> success, TextAction fail);
    static void GetNTP(std::function<void(std::int64_t seconds)> success, TextAction fail);
    static void GetIp(TextAction success, TextAction fail);
};

}  // namespace Korvo
