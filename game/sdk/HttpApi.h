#pragma once
#include <cstdint>
#include <functional>

#include "sdk/SdkCallbacks.h"

namespace Korvo {

// Server time and the client's public address, from the maker's endpoints.
class HttpApi {
public:
    static void GetNTP(std::function<void(std::int64_t seconds)> success, TextAction fail);
    static void GetIp(TextAction success, TextAction fail);
};

}  // namespace Korvo
