#pragma once
#include <optional>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldContext;

// How a field type is read from and written to JSON (see FieldCodec.h). Every codec has
//     static std::string Name();
//     static bool Read(V& value, const nlohmann::json& json, FieldContext& context, std::string& error);
//     static void Write(const V& value, nlohmann::json& out, FieldContext& context);
// Read leaves an error naming the field (through the context) when the JSON does not fit.
template <class V, class Enable = void>
struct FieldCodec;

// Types with a codec of their own, which must not be taken for records. A header that adds a
// codec for a class template specialises this next to it.
template <class V> struct IsSpecialField : std::false_type {};
template <class T> struct IsSpecialField<std::vector<T>> : std::true_type {};
template <class T> struct IsSpecialField<std::optional<T>> : std::true_type {};
template <class T> struct IsSpecialField<Ref<T>> : std::true_type {};

// A field whose value is a registered record, written as a JSON object.
template <class V>
inline constexpr bool kIsRecordField = std::is_class_v<V> && !std::is_base_of_v<Object, V> && !IsSpecialField<V>::value;

}  // namespace engine
