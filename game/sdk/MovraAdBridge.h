#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/host/JavaBridge.h"

namespace Korvo {

// The host's advert bridge, a singleton Java object. Advert calls never fail the game: a host
// error is written to the error log and a flag then reads false.
class MovraAdBridge {
public:
    static constexpr const char* ANDROID_JAVA_CLASS_NAME = "com.movra.sdk.ads.MovraAdBridge";

    void Call(const std::string& method, const std::vector<engine::JavaValue>& params = {});
    template <class T> T CallReturn(const std::string& method, const std::vector<engine::JavaValue>& params = {}) {
        const engine::JavaValue result = engine::JavaBridge::CallSingleton(ANDROID_JAVA_CLASS_NAME, method, params);
        if constexpr (std::is_same_v<T, bool>) return engine::JavaBridge::AsBool(result);
        else return engine::JavaBridge::AsString(result);
    }
};

}  // namespace Korvo
