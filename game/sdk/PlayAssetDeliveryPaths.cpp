#include "sdk/PlayAssetDeliveryPaths.h"

#include "engine/host/Device.h"
#include "sdk/AppConfig.h"

namespace Korvo {

// Computed on every call: the data folder is the running application's and can differ between
// runs of one process (tests).
std::string PlayAssetDeliveryPaths::RuntimePathRoot() { return engine::Device::PersistentDataPath().string() + "/pad_assets"; }

std::string PlayAssetDeliveryPaths::RuntimePath() {
    const AppChannel channel = AppConfig::CHANNEL();
    if (channel == AppChannel::MovraGoogle || channel == AppChannel::Google_Log_SDK) return RuntimePathRoot() + "/aa";
    return {};
}

std::string PlayAssetDeliveryPaths::BuildPath() { return {}; }

const KorvoClassRegistry::ClassInfo* PlayAssetDeliveryPaths::GetTyp(const std::string& fullName) {
    return KorvoClassRegistry::Instance().Find(fullName);
}

}  // namespace Korvo
