#pragma once
#include <string>

#include "sdk/KorvoObject.h"

namespace Korvo {

// Hears the result of each purchase.
class IOnPayResult : public virtual KorvoObject {
public:
    virtual void OnPayResult(bool success, const std::string& productId, const std::string& orderId,
                             const std::string& failedCode, const std::string& failedMsg) = 0;
};

}  // namespace Korvo
