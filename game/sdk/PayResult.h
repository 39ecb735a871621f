#pragma once
#include <string>

namespace Korvo {

// The outcome of one purchase as the channel reports it.
struct PayResult {
    bool success = false;
    std::string productId;
    std::string orderId;
    std::string token;
    std::string failedCode;
    std::string failedMsg;
};

}  // namespace Korvo
