/*
 * Fills a TypeInfo through chained calls. Register finds or adds the type's entry, sets how to
 * create one and returns a Builder, which wraps member and method pointers in functions that no
 * longer name the type. ReadFields, WriteFields and CallMethod later run those functions with only
 * an untyped pointer or an Object. The Builder writes straight into the registry's entry, so each
 * call takes effect at once and there is no closing step.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

class Component;

template <class T> class TypeRegistry::Builder {
public:
    explicit Builder(TypeInfo& type) : info(type) {}

    template <class B> Builder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Find gives null for a type not yet registered, so B has to be registered before T or its
        // fields and methods stay out of T's lookups.
        info.base = TypeRegistry::Instance().Find<B>();
        return *this;
    }

    template <class V> Builder& Field(std::string name, V T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = FieldCodec<V>::Name();
        field.read = [member](void* object, const nlohmann::json& value, FieldContext& context, std::string& error) {
            return FieldCodec<V>::Read(FieldOwner<T>(object).*member, value, context, error);
        };
        field.write = [member](const void* object, nlohmann::json& out, FieldContext& context) {
            FieldCodec<V>::Write(FieldOwner<T>(object).*member, out, context);
        };
        // Without kCopiesAsRead no copy function is set here, so a caller has to check for one.
        if constexpr (codec::kCopiesAsRead<V>)
            field.copy = [member](const void* from, void* to) {
                return codec::CopyAsRead(FieldOwner<T>(from).*member, FieldOwner<T>(to).*member);
            };
        // Registering a type again (each test run registers the game's types) replaces its fields.
        auto same =
            std::find_if(info.fields.begin(), info.fields.end(), [&](const FieldInfo& f) { return f.name == field.name; });
        // Replacing in place keeps the field's position, and with it the order in which
        // WriteFields visits the fields.
        if (same != info.fields.end()) *same = std::move(field);
        else info.fields.push_back(std::move(field));
        return *this;
    }

    // A field whose owner must hear of a new value read into it (a cache to drop).
    template <class V, class R> Builder& Field(std::string name, V T::*member, R (T::*changed)()) {
        // The plain overload adds the field first, and its write function stays. The name is
        // passed as a copy because the search below still needs it.
        Field(name, member);
        FieldInfo& field =
            *std::find_if(info.fields.begin(), info.fields.end(), [&](const FieldInfo& f) { return f.name == name; });
        field.read = [member, changed](void* object, const nlohmann::json& value, FieldContext& context, std::string& error) {
            T& owner = FieldOwner<T>(object);
            // The hook runs even when the read fails, because a codec may already have changed the
            // member: the material and mesh codecs clear theirs before checking the JSON.
            const bool ok = FieldCodec<V>::Read(owner.*member, value, context, error);
            (owner.*changed)();
            return ok;
        };
        if constexpr (codec::kCopiesAsRead<V>)
            field.copy = [member, changed](const void* from, void* to) {
                T& owner = FieldOwner<T>(to);
                // A refused copy returns before the hook, unlike a failed read.
                if (!codec::CopyAsRead(FieldOwner<T>(from).*member, owner.*member)) return false;
                (owner.*changed)();
                return true;
            };
        return *this;
    }

    // Methods callable by name: no argument, or one int, float or text.
    template <class R> Builder& Method(std::string name, R (T::*method)()) {
        // The cast is unchecked. It holds because CallMethod finds the method through the object's
        // dynamic type or that type's bases. The method's return value is dropped.
        AddMethod({std::move(name), [method](Object& o, const MethodArg&) { (static_cast<T&>(o).*method)(); }});
        return *this;
    }
    template <class R, class A> Builder& Method(std::string name, R (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // Arg drops const and reference, so a method taking const std::string& gets a temporary
        // that lives until the call returns.
        AddMethod(
            {std::move(name), [method](Object& o, const MethodArg& arg) { (static_cast<T&>(o).*method)(ArgAs<Arg>(arg)); }});
        return *this;
    }

private:
    void AddMethod(MethodInfo method) {
        auto same =
            std::find_if(info.methods.begin(), info.methods.end(), [&](const MethodInfo& m) { return m.name == method.name; });
        if (same != info.methods.end()) *same = std::move(method);
        else info.methods.push_back(std::move(method));
    }
    // Converts whatever the caller sent to the parameter's type. For an int parameter 2.9f becomes
    // 2, and for a text parameter the int 3 becomes "3" and 1.5f becomes "1.500000". Text sent to
    // a number parameter is not parsed and gives 0, as does no argument.
    template <class Arg> static Arg ArgAs(const MethodArg& arg) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
            if (auto* f = std::get_if<float>(&arg)) return std::to_string(*f);
            return {};
        } else {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<Arg>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<Arg>(*f);
            return Arg{};
        }
    }
    TypeInfo& info;
};

template <class T> TypeRegistry::Builder<T> TypeRegistry::Register(std::string name) {
    TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        // An abstract component, or one without a default constructor, is still marked as a
        // component but gets no createComponent.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.createComponent = [] {
                std::unique_ptr<T> component(new T());
                T::RecordFrameHooks(*component);
                return std::unique_ptr<Component>(std::move(component));
            };
    } else if constexpr (std::is_default_constructible_v<T>) {
        // The shared_ptr<void> keeps the deleter made for T, so the record is destroyed correctly
        // through the untyped pointer.
        info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    return Builder<T>(info);
}

}  // namespace engine
