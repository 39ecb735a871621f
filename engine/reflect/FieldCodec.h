#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldContext.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/ReferenceResolver.h"

namespace engine {

// The codecs of the field types templates and config assets use. Asset references have theirs
// in engine/assets/AssetRef.h.
namespace codec {
// The registered name of a type, else its C++ name.
std::string DisplayName(const std::type_info& type);
bool ReadEnum(std::int64_t& out, const std::type_info& type, std::int64_t min, std::int64_t max,
              const nlohmann::json& json, FieldContext& context, std::string& error);
void WriteEnum(std::int64_t value, const std::type_info& type, nlohmann::json& out);
bool ReadRecord(const std::type_info& type, void* record, const nlohmann::json& json, FieldContext& context,
                std::string& error);
void WriteRecord(const std::type_info& type, const void* record, nlohmann::json& out, FieldContext& context);
Object* ResolveRef(const nlohmann::json& json, const RefQuery& query, FieldContext& context, std::string& error);
void DescribeRef(const Object* target, nlohmann::json& out, FieldContext& context);
}  // namespace codec
// NOLINTBEGIN(bugprone-macro-parentheses): Type names a type, which takes no parentheses
#define ENGINE_DECLARE_FIELD_CODEC(Type)                                                              \
    template <> struct FieldCodec<Type> {                                                             \
        static std::string Name();                                                                    \
        static bool Read(Type& value, const nlohmann::json& json, FieldContext& context, std::string& error); \
        static void Write(const Type& value, nlohmann::json& out, FieldContext& context);             \
    }
// NOLINTEND(bugprone-macro-parentheses)
ENGINE_DECLARE_FIELD_CODEC(bool);
ENGINE_DECLARE_FIELD_CODEC(int);
ENGINE_DECLARE_FIELD_CODEC(std::int64_t);
ENGINE_DECLARE_FIELD_CODEC(float);
ENGINE_DECLARE_FIELD_CODEC(double);
ENGINE_DECLARE_FIELD_CODEC(std::string);
ENGINE_DECLARE_FIELD_CODEC(glm::vec2);
ENGINE_DECLARE_FIELD_CODEC(glm::vec3);
ENGINE_DECLARE_FIELD_CODEC(glm::vec4);
// [x, y, z] is Euler angles in degrees (as Transform::SetLocalEulerAngles takes them);
// [x, y, z, w] is the quaternion itself. Written as [x, y, z, w], so that a copy is exact.
ENGINE_DECLARE_FIELD_CODEC(glm::quat);
// [r, g, b], [r, g, b, a] (0..1), "#RRGGBB" or "#RRGGBBAA". Written as [r, g, b, a].
ENGINE_DECLARE_FIELD_CODEC(Color);

#undef ENGINE_DECLARE_FIELD_CODEC

namespace codec {
// The field types whose written value reads back as a plain copy of it.
template <class V>
inline constexpr bool kCopiesAsRead =
    std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, std::int64_t> ||
    std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, std::string> ||
    std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4> ||
    std::is_same_v<V, glm::quat> || std::is_same_v<V, Color>;

// Sets `to` to what Read would make of what Write makes of `from`, without the JSON between;
// false, leaving `to` alone, where only that round trip tells: a value that is not finite (a
// float read refuses infinity), or a rotation a read would normalise.
template <class V>
bool CopyAsRead(const V& from, V& to) {
    static_assert(kCopiesAsRead<V>);
    if constexpr (std::is_same_v<V, float>) {
        if (!std::isfinite(from)) return false;
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(from[i])) return false;
        if (std::fabs(glm::length(from) - 1.0f) > 1e-5f) return false;
    } else if constexpr (std::is_base_of_v<glm::vec2, V> || std::is_base_of_v<glm::vec3, V> || std::is_base_of_v<glm::vec4, V>) {
        for (int i = 0; i < V::length(); ++i)
            if (!std::isfinite(from[i])) return false;
    }
    to = from;
    return true;
}
}  // namespace codec

// Enums: a registered name, or the integer. Flag sets (TypeRegistry::RegisterFlags) also take a
// list of names and numbers, combined.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Raw = std::underlying_type_t<E>;
    static std::string Name() { return codec::DisplayName(typeid(E)); }
    static bool Read(E& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
        constexpr auto min = static_cast<std::int64_t>(std::numeric_limits<Raw>::min());
        constexpr auto max = std::numeric_limits<Raw>::max() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                 ? std::numeric_limits<std::int64_t>::max()
                                 : static_cast<std::int64_t>(std::numeric_limits<Raw>::max());
        std::int64_t raw = 0;
        if (!codec::ReadEnum(raw, typeid(E), min, max, json, context, error)) return false;
        value = static_cast<E>(raw);
        return true;
    }
    static void Write(const E& value, nlohmann::json& out, FieldContext&) {
        codec::WriteEnum(static_cast<std::int64_t>(value), typeid(E), out);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
    static bool Read(std::vector<T>& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
        if (!json.is_array()) return context.Expected(error, "a list", json);
        std::vector<T> items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            FieldContext::Scope scope(context, "[" + std::to_string(i) + "]");
            T item{};
            if (!FieldCodec<T>::Read(item, json[i], context, error)) return false;
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    }
    static void Write(const std::vector<T>& value, nlohmann::json& out, FieldContext& context) {
        out = nlohmann::json::array();
        for (const T& item : value) {
            nlohmann::json one;
            FieldCodec<T>::Write(item, one, context);
            out.push_back(std::move(one));
        }
    }
};

// std::vector<bool> hands out proxies, not bools.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string Name() { return "list of bool"; }
    static bool Read(std::vector<bool>& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
        if (!json.is_array()) return context.Expected(error, "a list", json);
        std::vector<bool> items;
        for (std::size_t i = 0; i < json.size(); ++i) {
            FieldContext::Scope scope(context, "[" + std::to_string(i) + "]");
            bool item = false;
            if (!FieldCodec<bool>::Read(item, json[i], context, error)) return false;
            items.push_back(item);
        }
        value = std::move(items);
        return true;
    }
    static void Write(const std::vector<bool>& value, nlohmann::json& out, FieldContext&) {
        out = nlohmann::json::array();
        for (bool item : value) out.push_back(item);
    }
};

// null is "none".
template <class T>
struct FieldCodec<std::optional<T>> {
    static std::string Name() { return "optional " + FieldCodec<T>::Name(); }
    static bool Read(std::optional<T>& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        T item{};
        if (!FieldCodec<T>::Read(item, json, context, error)) return false;
        value = std::move(item);
        return true;
    }
    static void Write(const std::optional<T>& value, nlohmann::json& out, FieldContext& context) {
        if (value) FieldCodec<T>::Write(*value, out, context);
        else out = nullptr;
    }
};

// A reference to an object or component of the same template or scene: "#id" names an object or
// component by the "id" it was given; any other text is a path of object names from the
// template's root ("." is the root itself; in a scene file the first name is a root object).
// Given an object, a component reference takes its first component of the field's type.
template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_base_of_v<Object, T>, "Ref fields point at objects or components");
    static RefQuery Query() {
        return {codec::DisplayName(typeid(T)), [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }};
    }
    static std::string Name() { return "reference to " + codec::DisplayName(typeid(T)); }
    static bool Read(Ref<T>& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
        if (json.is_null()) {
            value.Reset();
            return true;
        }
        Object* target = codec::ResolveRef(json, Query(), context, error);
        if (!target) return false;
        value.Reset(dynamic_cast<T*>(target));
        return true;
    }
    static void Write(const Ref<T>& value, nlohmann::json& out, FieldContext& context) {
        codec::DescribeRef(value.Get(), out, context);
    }
};

// Any other class is a record registered with TypeRegistry, written as a JSON object of its
// fields; fields left out keep their defaults.
template <class V>
struct FieldCodec<V, std::enable_if_t<kIsRecordField<V>>> {
    static std::string Name() { return codec::DisplayName(typeid(V)); }
    static bool Read(V& value, const nlohmann::json& json, FieldContext& context, std::string& error) {
        return codec::ReadRecord(typeid(V), &value, json, context, error);
    }
    static void Write(const V& value, nlohmann::json& out, FieldContext& context) {
        codec::WriteRecord(typeid(V), &value, out, context);
    }
};

}  // namespace engine
