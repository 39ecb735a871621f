#pragma once
#include <string>

#include "sdk/IOnGiftResult.h"

namespace Korvo {

// The gift-code receiver: it only writes the outcome to the log.
class KorvoSdkGiftResult : public IOnGiftResult {
public:
    void OnGiftResult(bool success, int count, const std::string& productName) override;
};

}  // namespace Korvo
