#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/SdkEnums.h"

namespace Korvo {

// How the SDK's log lines write their arguments: "{0}", "{1}" ... replaced in order; bools as
// True/False, numbers in their shortest form, enumerations by name, callbacks by whether they
// were given.
class SdkFormat {
public:
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> args);

    static std::string Text(const std::string& value) { return value; }
    static std::string Text(const char* value) { return value ? value : ""; }
    static std::string Text(bool value) { return value ? "True" : "False"; }
    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(long value) { return std::to_string(value); }
    static std::string Text(long long value) { return std::to_string(value); }
    static std::string Text(float value);
    static std::string Text(double value);
    template <class E>
        requires std::is_enum_v<E>
    static std::string Text(E value) { return ToString(value); }
    // A callback written as .NET writes a delegate: its type when given, nothing when not.
    static std::string Callback(bool given) { return given ? "System.Action" : ""; }
    // A list of texts as JSON.
    static std::string Json(const std::vector<std::string>& values);
};

}  // namespace Korvo
