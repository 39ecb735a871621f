#pragma once
#include <memory>
#include <string>

namespace Korvo {

class IOnPayResult;
class IOnGiftResult;

// The purchase and gift receivers an adapter reports to.
class BaskSdkListener {
public:
    BaskSdkListener(std::shared_ptr<IOnPayResult> payResult, std::shared_ptr<IOnGiftResult> giftResult);

    // A PayResultListener gets the whole result; any other receiver the form without the token.
    void InvokeOnPayResult(bool success, const std::string& productId, const std::string& orderId,
                           const std::string& token, const std::string& failedCode, const std::string& failedMsg);
    void InvokeOnGiftResult(bool success, int count, const std::string& productName);

    IOnPayResult* PayReceiver() const { return _payResult.get(); }
    IOnGiftResult* GiftReceiver() const { return _giftResult.get(); }

private:
    std::shared_ptr<IOnPayResult> _payResult;
    std::shared_ptr<IOnGiftResult> _giftResult;
};

}  // namespace Korvo
