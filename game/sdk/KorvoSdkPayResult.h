#pragma once
#include <string>

#include "sdk/PayResultListener.h"

namespace Korvo {

// Where a bought product becomes goods: the product identifier (the shop's "coins.{n}",
// "skill.{kind}.{count}", "skin.{index}", "removeads.iap") names what to grant, and every
// result is reported to analytics as an "IAP" event. Made by class name at the SDK's start-up.
class KorvoSdkPayResult : public PayResultListener {
public:
    struct Grant {
        enum class Kind { Nothing, Coins, SpeedSkill, StrengthSkill, Skin, RemoveAds };
        Kind kind = Kind::Nothing;
        int amount = 0;  // coins, skills or the skin index
        bool operator==(const Grant&) const = default;
    };

    // What an identifier grants; an identifier that fits no rule grants nothing.
    static Grant ParseProductId(const std::string& productId);

    using PayResultListener::OnPayResult;
    void OnPayResult(const PayResult& payResult) override;

private:
    static void Deliver(const Grant& grant);
};

}  // namespace Korvo
