#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/host/JavaBridge.h"
#include "sdk/SdkFormat.h"

namespace Korvo {

// The current activity of the engine's Android player: every call logs one line, then calls
// the activity's Java method of that name with the parameters in order (numbers and bools as
// Java numbers and bools, texts as Java strings). A host error is logged by the bridge and the
// call answers the type's default.
class AndroidEnginePlayerInstance {
public:
    static constexpr const char* ANDROID_JAVE_CLASS_NAME = "com.tarrowin.engine.player.EnginePlayerActivity";

    template <class... P> void Call(const std::string& methodName, const P&... params) {
        DebugLog(CallLine("Call", methodName, {SdkFormat::Text(params)...}));
        engine::JavaBridge::CallActivity(methodName, {Arg(params)...});
    }

    // The Java result as a bool or a text.
    template <class T, class... P> T CallReturn(const std::string& methodName, const P&... params) {
        DebugLog(ReturnLine(methodName, {SdkFormat::Text(params)...}));
        const engine::JavaValue result = engine::JavaBridge::CallActivity(methodName, {Arg(params)...});
        if constexpr (std::is_same_v<T, bool>) return engine::JavaBridge::AsBool(result);
        else return engine::JavaBridge::AsString(result);
    }

    // A static method of the activity's class, with up to three parameters.
    template <class... P>
        requires(sizeof...(P) <= 3)
    void CallStatic(const std::string& methodName, const P&... params) {
        DebugLog(CallLine("CallStatic", methodName, {SdkFormat::Text(params)...}));
        engine::JavaBridge::CallStatic(ANDROID_JAVE_CLASS_NAME, methodName, {Arg(params)...});
    }

    // "[AndroidEnginePlayerInstance] " + the text through the SDK log.
    static void DebugLog(const std::string& log);

    static std::string CallLine(const std::string& verb, const std::string& methodName, const std::vector<std::string>& params);
    static std::string ReturnLine(const std::string& methodName, const std::vector<std::string>& params);

private:
    static engine::JavaValue Arg(const std::string& v) { return v; }
    static engine::JavaValue Arg(const char* v) { return std::string(v ? v : ""); }
    static engine::JavaValue Arg(int v) { return v; }
    static engine::JavaValue Arg(std::int64_t v) { return v; }
    static engine::JavaValue Arg(float v) { return v; }
    static engine::JavaValue Arg(bool v) { return v; }
};

}  // namespace Korvo
