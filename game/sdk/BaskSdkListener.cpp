/*
 * Passes purchase and gift outcomes from an adapter to the receivers given at construction. Either
 * receiver may be null, and its reports are then dropped.
 */
#include "sdk/BaskSdkListener.h"

#include "sdk/IOnGiftResult.h"
#include "sdk/PayResultListener.h"

namespace Korvo {

BaskSdkListener::BaskSdkListener(std::shared_ptr<IOnPayResult> payResult, std::shared_ptr<IOnGiftResult> giftResult)
    : _payResult(std::move(payResult)), _giftResult(std::move(giftResult)) {}

void BaskSdkListener::InvokeOnPayResult(bool success, const std::string& productId, const std::string& orderId,
                                        const std::string& token, const std::string& failedCode,
                                        const std::string& failedMsg) {
    if (!_payResult) return;
    // The richer type has to be tested first, because the plain form has no token parameter and
    // would lose it. The cast finds classes derived from PayResultListener too.
    if (auto* listener = dynamic_cast<PayResultListener*>(_payResult.get()))
        listener->OnPayResult(PayResult{success, productId, orderId, token, failedCode, failedMsg});
    else
        _payResult->OnPayResult(success, productId, orderId, failedCode, failedMsg);
}

void BaskSdkListener::InvokeOnGiftResult(bool success, int count, const std::string& productName) {
    if (_giftResult) _giftResult->OnGiftResult(success, count, productName);
}

}  // namespace Korvo
