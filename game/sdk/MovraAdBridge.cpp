/*
 * Forwards advert calls that need no answer to the host's Java singleton.
 */
#include "sdk/MovraAdBridge.h"

namespace Korvo {

void MovraAdBridge::Call(const std::string& method, const std::vector<engine::JavaValue>& params) {
    engine::JavaBridge::CallSingleton(ANDROID_JAVA_CLASS_NAME, method, params);
}

}  // namespace Korvo
