#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/reflect/FieldInfo.h"

namespace engine {

class Component;
class Object;

// The one argument an animation event or a host message may carry.
using MethodArg = std::variant<std::monostate, int, float, std::string>;

struct MethodInfo {
    std::string name;
    std::function<void(Object&, const MethodArg&)> call;
};

// What the engine knows of a registered type: how to make one, its editable fields and the
// methods callable by name.
struct TypeInfo {
    std::string name;       // "Tarrowin::Managers::LevelManager"
    std::string shortName;  // "LevelManager"
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createRecord;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Looks through the base types too.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

// The names of an enum's values, for templates and config assets. A flag set combines values
// with `|` and may be written as a list of names.
struct EnumInfo {
    std::string name;
    bool flags = false;
    std::vector<std::pair<std::string, std::int64_t>> values;

    const std::string* NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view valueName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T> class Builder;
    // Registers T under its full name; the short name is the part after the last "::".
    template <class T> Builder<T> Register(std::string name);

    // registry.RegisterEnum<GameState>("Tarrowin::Managers::GameState", {{"Playing", GameState::Playing}, ...});
    template <class E> void RegisterEnum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
        AddEnum<E>(std::move(name), values, false);
    }
    template <class E> void RegisterFlags(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
        AddEnum<E>(std::move(name), values, true);
    }
    const EnumInfo* FindEnum(std::type_index type) const;

    const TypeInfo* Find(std::string_view name) const;  // full or short name
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }

    // Calls a registered method on the object's dynamic type; false (and an error) when missing.
    bool CallMethod(Object& target, std::string_view method, const MethodArg& arg = {}) const;
    bool HasMethod(const Object& target, std::string_view method) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);
    template <class E> void AddEnum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values, bool flags) {
        EnumInfo info{std::move(name), flags, {}};
        for (const auto& [valueName, value] : values) info.values.emplace_back(std::string(valueName), static_cast<std::int64_t>(value));
        enums[std::type_index(typeid(E))] = std::move(info);
    }
    std::unordered_map<std::type_index, EnumInfo> enums;
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::string, TypeInfo*> byShortName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace engine

#include "engine/reflect/TypeBuilder.h"
