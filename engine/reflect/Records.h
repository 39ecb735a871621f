#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/FieldContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Reads a JSON object's keys into the registered fields of `object` (a FieldPointer). An unknown
// key or a value that does not fit fails with an error naming the field; keys in `skip` belong
// to the caller. Fields left out keep their values.
bool ReadFields(const TypeInfo& type, void* object, const nlohmann::json& json, FieldContext& context,
                std::string& error, std::initializer_list<std::string_view> skip = {});
// Every registered field, base types' first.
void WriteFields(const TypeInfo& type, const void* object, nlohmann::json& out, FieldContext& context);

// A registered record from a JSON object, e.g. an entry of a config asset or a host message.
template <class T>
bool ReadRecord(T& record, const nlohmann::json& json, FieldContext& context, std::string& error) {
    const TypeInfo* info = TypeRegistry::Instance().Find<T>();
    if (!info) return context.Fail(error, "type " + codec::DisplayName(typeid(T)) + " is not registered");
    return ReadFields(*info, FieldPointer(record), json, context, error);
}

template <class T>
std::optional<T> CreateRecord(const nlohmann::json& json, FieldContext& context, std::string& error) {
    T record{};
    if (!ReadRecord(record, json, context, error)) return std::nullopt;
    return record;
}

template <class T>
nlohmann::json WriteRecord(const T& record, FieldContext& context) {
    nlohmann::json out = nlohmann::json::object();
    if (const TypeInfo* info = TypeRegistry::Instance().Find<T>()) WriteFields(*info, FieldPointer(record), out, context);
    return out;
}

}  // namespace engine
