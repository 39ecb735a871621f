#pragma once
#include <string>

#include "sdk/KorvoObject.h"

namespace Korvo {

// Hears the result of redeeming a gift code.
class IOnGiftResult : public virtual KorvoObject {
public:
    virtual void OnGiftResult(bool success, int count, const std::string& productName) = 0;
};

}  // namespace Korvo
