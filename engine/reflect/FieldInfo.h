#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldContext;

// One editable field of a registered type: read from and written to the JSON of templates
// and config assets.
struct FieldInfo {
    std::string name;
    std::string typeName;
    // Sets the field of `object` from `value`; false with `error` set when the value does not fit.
    std::function<bool(void* object, const nlohmann::json& value, FieldContext& context, std::string& error)> read;
    std::function<void(const void* object, nlohmann::json& out, FieldContext& context)> write;
};

}  // namespace engine
