#pragma once
#include <string>

#include "sdk/BaseSdk.h"

namespace Korvo {

// The adapter of a channel without a binding: initialisation and login succeed at once, every
// other operation keeps the base default.
class DemoSdk : public BaseSdk {
public:
    static constexpr const char* kUserId = "12345353w4";
    static constexpr const char* kUserName = "sufjbsjf";

    void OnCreate() override {}
    void InitSdk(Action success, Action fail) override;
    void LoginGoogle(std::function<void(const std::string& uid, const std::string& name)> success, Action fail) override;
    void Login(Action success, Action fail) override;

    void Log(const std::string& content);
};

}  // namespace Korvo
