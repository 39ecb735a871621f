// The records the SDK reads from outside: the remote configuration and the host's answers
// (VentoJson records), the SDK configuration asset with its secrets file, and the local cloud
// archive.
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "sdk/AppConfigAsset.h"
#include "sdk/LocalHostCloudArchive.h"
#include "sdk/SdkRecords.h"
#include "sdk/VentoJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const std::string text(fuzz::Text(data, size));
    using Korvo::VentoJson;
    VentoJson::FromJson<std::map<std::string, std::string>>(text);
    VentoJson::FromJson<std::vector<Korvo::ProductInfo>>(text);
    VentoJson::FromJson<Korvo::SubscribeState>(text);
    VentoJson::FromJson<Korvo::DeviceInfo>(text);
    VentoJson::FromJson<Korvo::TopScoresLoadResult>(text);
    if (auto record = VentoJson::FromJson<Korvo::ProductInfo>(text)) VentoJson::ToJson(*record);
    Korvo::AppConfigAsset asset;
    std::string error;
    Korvo::AppConfigAsset::FromJson(text, asset, error);
    Korvo::LocalHostCloudArchive archive;
    archive.FromJson(text);
    return 0;
}
