#pragma once
#include <functional>
#include <map>
#include <string>

namespace Korvo {

// The callback shapes of the SDK operations. A callback is fired only when it is given.
using Action = std::function<void()>;
using TextAction = std::function<void(const std::string&)>;
using CodeTextAction = std::function<void(int code, const std::string& message)>;
using BoolTextAction = std::function<void(bool success, const std::string& message)>;
template <class T> using ResultAction = std::function<void(const T&)>;
using HttpHeader = std::map<std::string, std::string>;

}  // namespace Korvo
