/*
 * Builds the log lines for calls to the Android activity; the calls themselves are made by the
 * class's templates.
 */
#include "sdk/AndroidEnginePlayerInstance.h"

#include "sdk/KorvoSdk.h"

namespace Korvo {

void AndroidEnginePlayerInstance::DebugLog(const std::string& log) { KorvoSdk::Log("[AndroidEnginePlayerInstance] " + log); }

std::string AndroidEnginePlayerInstance::CallLine(const std::string& verb, const std::string& methodName,
                                                  const std::vector<std::string>& params) {
    // A single parameter is left out of the line; parameters appear from two upwards.
    if (params.size() < 2) return verb + " methodName:" + methodName;
    // Method x with a, b and c gives "Call methodName:x param1:a param2:b param3：c".
    std::string line = verb + " methodName:" + methodName + " param1:" + params[0] + " param2:" + params[1];
    // From the third parameter on the separator is a full-width colon.
    for (std::size_t i = 2; i < params.size(); ++i) line += " param" + std::to_string(i + 1) + "：" + params[i];
    return line;
}

std::string AndroidEnginePlayerInstance::ReturnLine(const std::string& methodName, const std::vector<std::string>& params) {
    std::string line = "CallReturn methodName:" + methodName;
    // At most two parameters are logged, however many the call passes.
    if (!params.empty()) line += " param1:" + params[0];
    if (params.size() > 1) line += "  param2:" + params[1];
    return line;
}

}  // namespace Korvo
