/*
 * Moves a registered type's fields between an object and JSON: reading follows the JSON's keys,
 * writing follows the type's field list.
 */
#include "engine/reflect/Records.h"

#include <algorithm>

namespace engine {

bool ReadFields(const TypeInfo& type, void* object, const nlohmann::json& json, FieldContext& context,
                std::string& error, std::initializer_list<std::string_view> skip) {
    if (!json.is_object()) return context.Expected(error, "an object of " + type.name, json);
    for (const auto& [key, value] : json.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        FieldContext::Scope scope(context, key);
        const FieldInfo* field = type.FindField(key);
        if (!field) return context.Fail(error, "unknown field of " + type.name);
        // Nothing is rolled back on failure: fields read before the bad one keep their new values.
        if (!field->read(object, value, context, error)) return false;
    }
    return true;
}

void WriteFields(const TypeInfo& type, const void* object, nlohmann::json& out, FieldContext& context) {
    if (!out.is_object()) out = nlohmann::json::object();
    // Base and derived fields share one flat object, which fits ReadFields, since FindField
    // searches the base types as well.
    if (type.base) WriteFields(*type.base, object, out, context);
    for (const auto& field : type.fields) {
        FieldContext::Scope scope(context, field.name);
        field.write(object, out[field.name], context);
    }
}

}  // namespace engine
