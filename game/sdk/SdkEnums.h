/*
 * Defines the numbers and names that the adapter, the log formatting and the host's answers share.
 * Result codes cross the host boundary as plain integers, so changing a value here changes what is
 * recognised. SdkFormat::Text writes an enumeration through its ToString overload, so a type to be
 * logged that way needs one.
 */
#pragma once
#include <string>

namespace Korvo {

// The distribution channel of a build; selects the channel adapter.
enum class AppChannel {
    // A channel added here also needs a pair in ToString's table and a larger table size;
    // otherwise it is written as its number.
    Unknown = 0, Pelk = 1, Google = 2, IOSInland = 3, IOSOverseas = 4, ByteDanceMiniGame = 5, Test = 6,
    WeChat = 7, ByteDanceMiniGameIOS = 8, OppoMini = 9, VivoMini = 10, MovraGoogle = 11, WeChat_ASC = 12,
    Vivo_ASC = 13, Oppo_ASC = 14, WeChat_VentoSDK = 15, Vivo_VentoSDK = 16, Oppo_VentoSDK = 17,
    Douyin_VentoSDK_Android = 18, Douyin_VentoSDK_IOS = 19, IOS_VentoGUG_China = 20, IOS_VentoGUG_Sea = 21,
    Android_Light = 22, Kuaishou_VentoSDK_Android = 23, Huawei_VentoSDK = 24, Bilibili_VentoSDK = 25,
    Kuaishou_VentoSDK = 26, OpenHarmony_Light = 27, Google_Log_SDK = 28,
};

// The numeric channel code an adapter reports (GetChannelName); -1 is unknown.
enum class ChannelName {
    // The codes have gaps, so they suit comparison but not indexing. Names that begin with a digit
    // carry an underscore, as in _360.
    Unknown = -1, Pelkan = 1000, UC = 1001, _360 = 1003, Baidu = 1004, XiaoMi = 1005, _4399 = 1006, Oppo = 1007,
    Vivo = 1008, Huawei = 1012, Meizu = 1019, YingYongBao = 1041, XiaoQi = 1055, Nubia = 1131, UCSingle = 1137,
    KuaiShou = 1158, HuaWei_Sea = 1182, YiJiaEPSDK = 1199, _233LeYuan = 1208, GuangGaoQuDao = 1238, TapTap = 1239,
    BanHaoZhuanYong = 2000, DouYinFaXingRen_AD = 2003, HaoYouKuaiBao_AD = 2004, KuaiShou_AD = 2005,
    JvLiang_AD = 2006, Sigmob_AD = 2007, Mintegral_AD = 2008, MoMoYu_AD = 2009, KuKuPao_AD = 2010, _233_AD = 2011,
    KuaiShou_EPSDK = 2012, JinRiTouTiao_EPSDK = 2013, Sigmob_EPSDK = 2014, Mintegral_EPSDK = 2015,
    Tencent_EPSDK = 2016, _7723_EPSDK = 2017, _7723_AD = 2018, _4399_AD = 2019, TapTap_EPSDK = 2020,
    MoMoYu_EPSDK = 2021, HaoYouKuaiBao_EPSDK = 2022, YingYongHui_EPSDK = 2023, KuKuPao_EPSDK = 2024,
    DouYinFaXingRen_EPSDK = 2025, _233_EPSDK = 2026, HuaWeiYingYong = 2027, TapTap_AD = 2028,
    DouYinZhiBo_Unite = 2029, BaiZeHuDong = 2030, MiGu_EPSDK = 2034, Ohayoo_AD = 2035, Honor_Sea = 2037,
    BiliBili = 2038, MoMoYu_Unite = 2039, WuFanYouXiTing = 2046,
};

enum class BuildType { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };
enum class BannerType { Bottom = 0, Top = 1 };
enum class PatchAdType { Center = 0, Bottom = 1, Custom = 2 };
enum class NetworkType { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };
enum class DeviceType { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };
// The values count up from 0, and ToString relies on each number being equal to the suffix of its
// name.
enum class EventLevel {
    Level_0 = 0, Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10,
};
enum class LeaderboardTimeSpan { Daily = 0, Weekly = 1, AllTime = 2 };
// The values jump from 0 to 3, so they cannot index a two-entry table.
enum class LeaderboardCollection { Public = 0, Friends = 3 };
// Starts at 1, so a zero-initialised value names no event.
enum class SpecialEventName { ShareAction = 1, TutorialFinish = 2, GameReady = 3, ClickVideo = 4 };
enum class CrossActionType { Show = 0, Click = 1 };
// Also starts at 1; zero is neither product type.
enum class ProductInfoType { InApp = 1, Subscribe = 2 };
enum class CallBackCode { IntersOnClose = 0 };

// Result codes of the Play Games operations.
enum class GooglePlayGameCode {
    // OnSnapshotResult compares the host's code with exact members. A range test would not do:
    // LoginPass is a success at 2001, while the load and save completions start at 8000.
    LoginNot = 2000, LoginPass = 2001, OpenFailed = 1001, ReadFailed = 1002, NotFind = 1003, SaveEmpty = 1004,
    SaveError = 1005, ActiveEventLoadCompletedFailed = 1006, CurrentPlayerLeaderboardScoreLoadFailed = 1007,
    TopScoresLoadFailed = 1008, LoadCompleted = 8000, SaveCompleted = 8001, ActiveEventLoadCompleted = 8003,
    CurrentPlayerLeaderboardScoreLoadCompleted = 8004, TopScoresLoadCompleted = 8005,
};

struct SpecialEventPropKey {
    static constexpr const char* COST_TIME_MS = "CostTimeMs";
};

// Enumeration names as the logs and the version code write them; the number for a value
// outside the enumeration.
std::string ToString(AppChannel value);
std::string ToString(BuildType value);
std::string ToString(BannerType value);
std::string ToString(PatchAdType value);
std::string ToString(NetworkType value);
std::string ToString(DeviceType value);
std::string ToString(EventLevel value);
std::string ToString(SpecialEventName value);

}  // namespace Korvo
