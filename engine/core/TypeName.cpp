/*
 * Turns type information into readable names: demangles with the C++ ABI call, whose malloc'd
 * buffer is freed here, keeps the raw name if that fails, and can cut off the scope.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(std::string_view fullName) {
    const auto pos = fullName.rfind("::");
    return std::string(pos == std::string_view::npos ? fullName : fullName.substr(pos + 2));
}

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace engine
