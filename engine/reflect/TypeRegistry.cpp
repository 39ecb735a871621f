/*
 * Holds one TypeInfo per C++ type and finds it by full name, short name or type_index. The entries
 * are owned by the types vector through unique_ptr, so the raw pointers in the three maps, in
 * TypeInfo::base and in a Builder stay valid as the vector grows. A call by name goes from the
 * object's dynamic type to its entry, then up the base chain to the method.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"

namespace engine {

// The search starts at the most derived type, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

// When two names share a value, the one listed first is returned. A combination of flags gives
// null unless it is listed itself.
const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const auto& [valueName, v] : values)
        if (v == value) return &valueName;
    return nullptr;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view valueName) const {
    for (const auto& [n, v] : values)
        if (n == valueName) return v;
    return std::nullopt;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums.find(type);
    return it == enums.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    // The name given the second time is ignored; the entry keeps its first one.
    if (auto it = byType.find(type); it != byType.end()) return *it->second;  // registering twice is harmless
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->shortName = ShortTypeName(info->name);
    info->type = type;
    TypeInfo* raw = info.get();
    types.push_back(std::move(info));
    // A full name used by two types goes to the later one, while a short name stays with the
    // earlier: after "A::Door" and "B::Door", "Door" finds "A::Door".
    byName[raw->name] = raw;
    byShortName.emplace(raw->shortName, raw);  // the first type of a short name keeps it
    byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const std::string key(name);
    if (auto it = byName.find(key); it != byName.end()) return it->second;
    if (auto it = byShortName.find(key); it != byShortName.end()) return it->second;
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

bool TypeRegistry::HasMethod(const Object& target, std::string_view method) const {
    // The lookup needs the exact dynamic type. An object of an unregistered subclass has no
    // callable methods, even if its base is registered.
    const TypeInfo* info = Find(std::type_index(typeid(target)));
    return info && info->FindMethod(method);
}

bool TypeRegistry::CallMethod(Object& target, std::string_view method, const MethodArg& arg) const {
    const TypeInfo* info = Find(std::type_index(typeid(target)));
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("[TypeRegistry] no method '" + std::string(method) + "' on " +
                   (info ? info->name : DemangledTypeName(typeid(target))));
        return false;
    }
    m->call(target, arg);
    return true;
}

}  // namespace engine
