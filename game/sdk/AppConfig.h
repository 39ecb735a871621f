/*
 * Declares static getters that give callers configuration values without handling the asset
 * object; no state lives here, so two calls can differ if the asset is reloaded between them.
 */
#pragma once
#include <string>

#include "sdk/SdkEnums.h"

namespace Korvo {

// Read access to the SDK configuration asset, one getter per field.
class AppConfig {
public:
    // Whichever getter first needs the asset triggers its load from disk, so that call costs more
    // than later ones.
    static AppChannel CHANNEL();
    static std::string VERSION();
    static BuildType BUILD_TYPE();
    static std::string BUILD_DATE_TIME();
    static int BYTE_DANCE_ANDROID_CHANNEL_ID();
    static int DOUYIN_VENTOSDK_CHANNEL_ID();
    static int KUAISHOU_VENTOSDK_CHANNEL_ID();
    static std::string KUAISHOU_APP_ID();
    static bool KUAISHOU_GE_IS_ON();
    static std::string KUAISHOU_GE_ACCESS_TOKEN();
    static int KUAISHOU_GE_VERSION();
    static bool BYTE_DANCE_GE_IS_ON();
    // Secret: it may come from the secrets file or the environment instead of the shipped asset,
    // so keep it out of logs.
    static std::string BYTE_DANCE_GE_ACCESS_TOKEN();
    static std::string BYTE_DANCE_GE_AES_KEY();
    static int BYTE_DANCE_GE_VERSION();
    static int HUAWEI_VENTOSDK_CHANNEL_ID();
    static std::string HUAWEI_VENTOSDK_VERSION_NAME();
    static std::string HUAWEI_APP_ID();
    static std::string HUAWEI_KUAIGAME_GE_ACCESS_TOKEN();
    static int HUAWEI_KUAIGAME_GE_VERSION();
    static bool HUAWEI_KUAIGAME_GE_IS_ON();
    static int WX_VENTOSDK_CHANNEL_ID();
    static int VIVO_VENTOSDK_CHANNEL_ID();
    static int OPPO_VENTOSDK_CHANNEL_ID();
    static int BILIBILI_VENTOSDK_CHANNEL_ID();
    static std::string BILIBILI_GE_ACCESS_TOKEN();
    static int BILIBILI_GE_VERSION();
    static bool BILIBILI_GE_IS_ON();
    static std::string WX_GE_ACCESS_TOKEN();
    static int WX_GE_VERSION();
    static bool WX_GE_IS_ON();
};

}  // namespace Korvo
