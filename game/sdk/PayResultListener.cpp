/*
 * Handles the older, tokenless purchase call by logging one line and ignoring its arguments.
 */
#include "sdk/PayResultListener.h"

#include "engine/log/Log.h"

namespace Korvo {

void PayResultListener::OnPayResult(bool, const std::string&, const std::string&, const std::string&, const std::string&) {
    engine::Log::Info("PayResultListener OnPayResult旧接口空实现");
}

}  // namespace Korvo
