#include "sdk/SdkPreference.h"

#include "engine/host/Device.h"

namespace Korvo {

const std::string& SdkPreference::TestUserName(std::time_t now) {
    if (!testUserName.empty()) return testUserName;
    std::tm utc{};
    gmtime_r(&now, &utc);
    // "yyyyMMddHHmmssss": the seconds twice, as the editor's format writes them.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &utc);
    const std::string seconds = std::string(stamp).substr(12, 2);
    testUserName = "test_dev_" + engine::Device::DeviceUniqueIdentifier() + "_" + stamp + seconds;
    return testUserName;
}

}  // namespace Korvo
