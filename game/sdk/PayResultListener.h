#pragma once
#include "sdk/IOnPayResult.h"
#include "sdk/PayResult.h"

namespace Korvo {

// A purchase receiver that gets the whole result, purchase token included.
class PayResultListener : public IOnPayResult {
public:
    // The older form without a token; only logs.
    void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                     const std::string& failedCode, const std::string& failedMsg) override;
    virtual void OnPayResult(const PayResult& payResult) = 0;
};

}  // namespace Korvo
