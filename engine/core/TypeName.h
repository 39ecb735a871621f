#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// The short name of a C++ type: "Tarrowin::Managers::LevelManager" becomes "LevelManager".
std::string ShortTypeName(std::string_view fullName);
// The demangled name of a dynamic type.
std::string DemangledTypeName(const std::type_info& type);

}  // namespace engine
