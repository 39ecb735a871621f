/*
 * Decides from the build's app channel whether the app counts as overseas, asking the adapter
 * where the channel alone does not settle it. HttpApi picks its time sources by the answer.
 */
#include "sdk/CommonTool.h"

#include "sdk/AppConfig.h"
#include "sdk/KorvoSdk.h"
#include "sdk/SdkFormat.h"

namespace Korvo {

bool CommonTool::IsSeaApp() {
    bool flag = false;
    switch (AppConfig::CHANNEL()) {
        case AppChannel::Google:
        case AppChannel::IOSOverseas:
        case AppChannel::MovraGoogle:
        case AppChannel::IOS_VentoGUG_Sea:
        case AppChannel::Google_Log_SDK:
            flag = true;
            break;
        case AppChannel::Pelk:
        case AppChannel::Android_Light:
            // These channels serve both markets; the adapter's channel code tells.
            if (KorvoSdk* sdk = KorvoSdk::Instance(); sdk && sdk->Adapter())
                flag = sdk->Adapter()->GetChannelName() == static_cast<int>(ChannelName::HuaWei_Sea);
            // Without a facade or adapter the flag stays false, so the answer for these two
            // channels can change once an adapter exists.
            break;
        default:
            break;
    }
    KorvoSdk::Log(SdkFormat::Format("[CommonTool] IsSeaApp flag = {0}", {SdkFormat::Text(flag)}));
    return flag;
}

}  // namespace Korvo
