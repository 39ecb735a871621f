#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace engine {

class FieldContext;

// One editable field of a registered type: read from and written to the JSON of templates
// and config assets.
//
// `object` is what FieldPointer gives: for a scene type (derived from Object) the address of its
// Object base, so that a field of a base class is found whatever the derived class's layout;
// for a record, the record itself.
struct FieldInfo {
    std::string name;
    std::string typeName;
    // Sets the field of `object` from `value`; false with `error` set when the value does not fit.
    std::function<bool(void* object, const nlohmann::json& value, FieldContext& context, std::string& error)> read;
    std::function<void(const void* object, nlohmann::json& out, FieldContext& context)> write;
    // Where set, gives `to` the field of `from` as reading what `write` wrote would, without the
    // JSON; false when it cannot tell and the round trip must.
    std::function<bool(const void* from, void* to)> copy;
};

template <class T> void* FieldPointer(T& object) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<Object*>(&object);
    else return &object;
}
template <class T> const void* FieldPointer(const T& object) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(&object);
    else return &object;
}
template <class T> T& FieldOwner(void* object) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<T&>(*static_cast<Object*>(object));
    else return *static_cast<T*>(object);
}
template <class T> const T& FieldOwner(const void* object) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<const T&>(*static_cast<const Object*>(object));
    else return *static_cast<const T*>(object);
}

}  // namespace engine
