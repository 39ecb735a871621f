/*
 * Hands out configuration values by reading the matching field of the shared AppConfigAsset
 * instance on each call. Nothing is cached here: the first access loads the asset, later ones
 * reuse it, and after AppConfigAsset::Reload the next getter call loads it afresh. A new setting
 * therefore needs its field and table entry in the asset as well as a getter here.
 */
#include "sdk/AppConfig.h"

#include "sdk/AppConfigAsset.h"

namespace Korvo {

// Stored as a whole number in the JSON asset and cast to the enum by the loader; a text name there
// is refused as the wrong kind.
AppChannel AppConfig::CHANNEL() { return AppConfigAsset::Instance().CHANNEL; }
// Returned by value, so the copy stays valid after a reload destroys the asset it came from.
std::string AppConfig::VERSION() { return AppConfigAsset::Instance().VERSION; }
BuildType AppConfig::BUILD_TYPE() { return AppConfigAsset::Instance().BUILD_TYPE; }
std::string AppConfig::BUILD_DATE_TIME() { return AppConfigAsset::Instance().BUILD_DATE_TIME; }
int AppConfig::BYTE_DANCE_ANDROID_CHANNEL_ID() { return AppConfigAsset::Instance().BYTE_DANCE_ANDROID_CHANNEL_ID; }
int AppConfig::DOUYIN_VENTOSDK_CHANNEL_ID() { return AppConfigAsset::Instance().DOUYIN_VENTOSDK_CHANNEL_ID; }
int AppConfig::KUAISHOU_VENTOSDK_CHANNEL_ID() { return AppConfigAsset::Instance().KUAISHOU_VENTOSDK_CHANNEL_ID; }
std::string AppConfig::KUAISHOU_APP_ID() { return AppConfigAsset::Instance().KUAISHOU_APP_ID; }
// The loader accepts only true or false for this switch; a 0 or 1 makes it refuse the whole asset
// file and keep the defaults.
bool AppConfig::KUAISHOU_GE_IS_ON() { return AppConfigAsset::Instance().KUAISHOU_GE_IS_ON; }
// A secret field: a value from the secrets file replaces the asset's, and an environment variable
// with the field's name replaces both.
std::string AppConfig::KUAISHOU_GE_ACCESS_TOKEN() { return AppConfigAsset::Instance().KUAISHOU_GE_ACCESS_TOKEN; }
int AppConfig::KUAISHOU_GE_VERSION() { return AppConfigAsset::Instance().KUAISHOU_GE_VERSION; }
bool AppConfig::BYTE_DANCE_GE_IS_ON() { return AppConfigAsset::Instance().BYTE_DANCE_GE_IS_ON; }
std::string AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN() { return AppConfigAsset::Instance().BYTE_DANCE_GE_ACCESS_TOKEN; }
std::string AppConfig::BYTE_DANCE_GE_AES_KEY() { return AppConfigAsset::Instance().BYTE_DANCE_GE_AES_KEY; }
int AppConfig::BYTE_DANCE_GE_VERSION() { return AppConfigAsset::Instance().BYTE_DANCE_GE_VERSION; }
int AppConfig::HUAWEI_VENTOSDK_CHANNEL_ID() { return AppConfigAsset::Instance().HUAWEI_VENTOSDK_CHANNEL_ID; }
// A text field, unlike the numeric versions nearby, so the asset must hold it as a JSON string.
std::string AppConfig::HUAWEI_VENTOSDK_VERSION_NAME() { return AppConfigAsset::Instance().HUAWEI_VENTOSDK_VERSION_NAME; }
std::string AppConfig::HUAWEI_APP_ID() { return AppConfigAsset::Instance().HUAWEI_APP_ID; }
std::string AppConfig::HUAWEI_KUAIGAME_GE_ACCESS_TOKEN() { return AppConfigAsset::Instance().HUAWEI_KUAIGAME_GE_ACCESS_TOKEN; }
int AppConfig::HUAWEI_KUAIGAME_GE_VERSION() { return AppConfigAsset::Instance().HUAWEI_KUAIGAME_GE_VERSION; }
bool AppConfig::HUAWEI_KUAIGAME_GE_IS_ON() { return AppConfigAsset::Instance().HUAWEI_KUAIGAME_GE_IS_ON; }
int AppConfig::WX_VENTOSDK_CHANNEL_ID() { return AppConfigAsset::Instance().WX_VENTOSDK_CHANNEL_ID; }
int AppConfig::VIVO_VENTOSDK_CHANNEL_ID() { return AppConfigAsset::Instance().VIVO_VENTOSDK_CHANNEL_ID; }
int AppConfig::OPPO_VENTOSDK_CHANNEL_ID() { return AppConfigAsset::Instance().OPPO_VENTOSDK_CHANNEL_ID; }
int AppConfig::BILIBILI_VENTOSDK_CHANNEL_ID() { return AppConfigAsset::Instance().BILIBILI_VENTOSDK_CHANNEL_ID; }
std::string AppConfig::BILIBILI_GE_ACCESS_TOKEN() { return AppConfigAsset::Instance().BILIBILI_GE_ACCESS_TOKEN; }
int AppConfig::BILIBILI_GE_VERSION() { return AppConfigAsset::Instance().BILIBILI_GE_VERSION; }
bool AppConfig::BILIBILI_GE_IS_ON() { return AppConfigAsset::Instance().BILIBILI_GE_IS_ON; }
std::string AppConfig::WX_GE_ACCESS_TOKEN() { return AppConfigAsset::Instance().WX_GE_ACCESS_TOKEN; }
int AppConfig::WX_GE_VERSION() { return AppConfigAsset::Instance().WX_GE_VERSION; }
bool AppConfig::WX_GE_IS_ON() { return AppConfigAsset::Instance().WX_GE_IS_ON; }

}  // namespace Korvo
