#pragma once
#include <functional>
#include <memory>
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

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T> class Builder;
    // Registers T under its full name; the short name is the part after the last "::".
    template <class T> Builder<T> Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;  // full or short name
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }

    std::unique_ptr<Component> CreateComponent(std::string_view name) const;
    // Calls a registered method on the object's dynamic type; false (and an error) when missing.
    bool CallMethod(Object& target, std::string_view method, const MethodArg& arg = {}) const;
    bool HasMethod(const Object& target, std::string_view method) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::string, TypeInfo*> byShortName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace engine

#include "engine/reflect/TypeBuilder.h"
