/*
 * Stands in for a channel service by completing start-up and login inside the call itself; the
 * unnamed fail callbacks are never run, and an empty success is skipped.
 */
#include "sdk/DemoSdk.h"

#include "sdk/KorvoSdk.h"

namespace Korvo {

void DemoSdk::InitSdk(Action success, Action) {
    Log("InitSdk 直接成功");
    if (success) success();
}

void DemoSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, Action) {
    Log("Login 直接成功");
    if (success) success(kUserId, kUserName);
}

void DemoSdk::Login(Action success, Action) {
    Log("Login 直接成功");
    if (success) success();
}

void DemoSdk::Log(const std::string& content) { KorvoSdk::Log("[DEMO_SDK] " + content); }

}  // namespace Korvo
