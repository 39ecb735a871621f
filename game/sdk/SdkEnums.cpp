/*
 * Turns enumeration values into the text used in logs. Most overloads keep a constant table of
 * value and name pairs and leave the search to one shared template, while the event level builds
 * its name from its number. A value that has no name comes out as its number, so the result is
 * never empty for an unexpected value.
 */
#include "sdk/SdkEnums.h"

#include <array>
#include <string_view>
#include <utility>

namespace Korvo {
namespace {

// Scans the table from the front and returns the first match; the tables are short enough for a
// linear search. A value outside the table, such as 99 cast to AppChannel, gives "99".
template <class E, std::size_t N>
std::string NameOf(E value, const std::array<std::pair<E, std::string_view>, N>& names) {
    for (const auto& [v, name] : names)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<int>(value));
}

}  // namespace

std::string ToString(AppChannel value) {
    using A = AppChannel;
    // The size must match the number of pairs. Too small does not compile; too large compiles and
    // leaves trailing pairs of value 0 and an empty name.
    static constexpr std::array<std::pair<A, std::string_view>, 29> names{{
        {A::Unknown, "Unknown"}, {A::Pelk, "Pelk"}, {A::Google, "Google"}, {A::IOSInland, "IOSInland"},
        {A::IOSOverseas, "IOSOverseas"}, {A::ByteDanceMiniGame, "ByteDanceMiniGame"}, {A::Test, "Test"},
        {A::WeChat, "WeChat"}, {A::ByteDanceMiniGameIOS, "ByteDanceMiniGameIOS"}, {A::OppoMini, "OppoMini"},
        {A::VivoMini, "VivoMini"}, {A::MovraGoogle, "MovraGoogle"}, {A::WeChat_ASC, "WeChat_ASC"},
        {A::Vivo_ASC, "Vivo_ASC"}, {A::Oppo_ASC, "Oppo_ASC"}, {A::WeChat_VentoSDK, "WeChat_VentoSDK"},
        {A::Vivo_VentoSDK, "Vivo_VentoSDK"}, {A::Oppo_VentoSDK, "Oppo_VentoSDK"},
        {A::Douyin_VentoSDK_Android, "Douyin_VentoSDK_Android"}, {A::Douyin_VentoSDK_IOS, "Douyin_VentoSDK_IOS"},
        {A::IOS_VentoGUG_China, "IOS_VentoGUG_China"}, {A::IOS_VentoGUG_Sea, "IOS_VentoGUG_Sea"},
        {A::Android_Light, "Android_Light"}, {A::Kuaishou_VentoSDK_Android, "Kuaishou_VentoSDK_Android"},
        {A::Huawei_VentoSDK, "Huawei_VentoSDK"}, {A::Bilibili_VentoSDK, "Bilibili_VentoSDK"},
        {A::Kuaishou_VentoSDK, "Kuaishou_VentoSDK"}, {A::OpenHarmony_Light, "OpenHarmony_Light"},
        {A::Google_Log_SDK, "Google_Log_SDK"},
    }};
    return NameOf(value, names);
}

std::string ToString(BuildType value) {
    using B = BuildType;
    static constexpr std::array<std::pair<B, std::string_view>, 5> names{
        {{B::Base, "Base"}, {B::Alpha, "Alpha"}, {B::Beta, "Beta"}, {B::RC, "RC"}, {B::Release, "Release"}}};
    return NameOf(value, names);
}

std::string ToString(BannerType value) {
    static constexpr std::array<std::pair<BannerType, std::string_view>, 2> names{
        {{BannerType::Bottom, "Bottom"}, {BannerType::Top, "Top"}}};
    return NameOf(value, names);
}

std::string ToString(PatchAdType value) {
    static constexpr std::array<std::pair<PatchAdType, std::string_view>, 3> names{
        {{PatchAdType::Center, "Center"}, {PatchAdType::Bottom, "Bottom"}, {PatchAdType::Custom, "Custom"}}};
    return NameOf(value, names);
}

std::string ToString(NetworkType value) {
    using N = NetworkType;
    // The leading underscore belongs to the enumerator, because an identifier cannot start with a
    // digit, and it is kept in the text: "_5G".
    static constexpr std::array<std::pair<N, std::string_view>, 7> names{{{N::WIFI, "WIFI"}, {N::_5G, "_5G"},
        {N::_4G, "_4G"}, {N::_3G, "_3G"}, {N::_2G, "_2G"}, {N::NO, "NO"}, {N::UnKnown, "UnKnown"}}};
    return NameOf(value, names);
}

std::string ToString(DeviceType value) {
    using D = DeviceType;
    static constexpr std::array<std::pair<D, std::string_view>, 6> names{{{D::UnKnown, "UnKnown"},
        {D::Window, "Window"}, {D::Android, "Android"}, {D::Ios, "Ios"}, {D::Mac, "Mac"}, {D::Devtools, "Devtools"}}};
    return NameOf(value, names);
}

// Needs no table because the enumerators are numbered like their names: 7 gives "Level_7", while
// 11 and -1 give "11" and "-1".
std::string ToString(EventLevel value) {
    const int n = static_cast<int>(value);
    if (n >= 0 && n <= 10) return "Level_" + std::to_string(n);
    return std::to_string(n);
}

std::string ToString(SpecialEventName value) {
    using S = SpecialEventName;
    // The values start at 1, so 0 is not in the table and gives "0".
    static constexpr std::array<std::pair<S, std::string_view>, 4> names{{{S::ShareAction, "ShareAction"},
        {S::TutorialFinish, "TutorialFinish"}, {S::GameReady, "GameReady"}, {S::ClickVideo, "ClickVideo"}}};
    return NameOf(value, names);
}

}  // namespace Korvo
