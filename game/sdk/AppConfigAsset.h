#pragma once
#include <string>

#include "sdk/SdkEnums.h"

namespace Korvo {

// The build's SDK configuration: channel, version, build type and date, and the identifiers
// of the other channels' services. Read from the asset "KorvoEngineTool_AppConfig". The access
// tokens and keys stay empty in the shipped asset; a build supplies them through the data
// folder's "KorvoEngineTool_AppConfig.secrets.json" or environment variables of the same
// names, and they are never logged.
class AppConfigAsset {
public:
    static constexpr const char* kAssetName = "KorvoEngineTool_AppConfig";
    static constexpr const char* kSecretsFileName = "KorvoEngineTool_AppConfig.secrets.json";

    // The loaded asset, read on first use and then kept, as loaded resources are.
    static AppConfigAsset& Instance();
    // Reads the asset again on the next Instance().
    static void Reload();
    // Parses an asset's JSON text; false with `error` naming the field when it does not fit,
    // and then `out` is left untouched.
    static bool FromJson(const std::string& text, AppConfigAsset& out, std::string& error);
    // True for the fields that hold access tokens or keys.
    static bool IsSecretField(const std::string& field);

    AppChannel CHANNEL = AppChannel::Pelk;
    std::string VERSION = "1.0.0";
    BuildType BUILD_TYPE = BuildType::Release;
    std::string BUILD_DATE_TIME = "230830";
    int BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
    int DOUYIN_VENTOSDK_CHANNEL_ID = -1;
    int KUAISHOU_VENTOSDK_CHANNEL_ID = -1;
    std::string KUAISHOU_APP_ID;
    bool KUAISHOU_GE_IS_ON = true;
    std::string KUAISHOU_GE_ACCESS_TOKEN;
    int KUAISHOU_GE_VERSION = 1;
    bool BYTE_DANCE_GE_IS_ON = true;
    std::string BYTE_DANCE_GE_ACCESS_TOKEN;
    std::string BYTE_DANCE_GE_AES_KEY;
    int BYTE_DANCE_GE_VERSION = 0;
    int HUAWEI_VENTOSDK_CHANNEL_ID = -1;
    std::string HUAWEI_VENTOSDK_VERSION_NAME;
    std::string HUAWEI_APP_ID;
    std::string HUAWEI_KUAIGAME_GE_ACCESS_TOKEN;
    int HUAWEI_KUAIGAME_GE_VERSION = 1;
    bool HUAWEI_KUAIGAME_GE_IS_ON = false;
    int WX_VENTOSDK_CHANNEL_ID = -1;
    int VIVO_VENTOSDK_CHANNEL_ID = -1;
    int OPPO_VENTOSDK_CHANNEL_ID = -1;
    int BILIBILI_VENTOSDK_CHANNEL_ID = -1;
    std::string BILIBILI_GE_ACCESS_TOKEN;
    int BILIBILI_GE_VERSION = 1;
    bool BILIBILI_GE_IS_ON = false;
    std::string WX_GE_ACCESS_TOKEN;
    int WX_GE_VERSION = 1;
    bool WX_GE_IS_ON = false;
};

}  // namespace Korvo
