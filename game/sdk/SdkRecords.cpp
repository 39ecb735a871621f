#include "sdk/SdkRecords.h"

namespace Korvo {

std::tm SubscribeState::GetExpireDateTime() const {
    // Floor towards the past so that a negative millisecond count stays on the right second.
    std::int64_t seconds = expireTime / 1000;
    if (expireTime % 1000 < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

}  // namespace Korvo
