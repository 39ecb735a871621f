#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldContext;
class Object;

// What a Ref field asks for: an object of a type the test accepts. Given an object, the
// resolver takes the object itself when it fits, else its first component that does.
struct RefQuery {
    std::string typeName;  // for messages
    bool (*accepts)(const Object&);
};

// Turns the JSON that names an object in a template or scene into the live object, and back.
// Templates, scene files and clones each bring their own.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The target `value` names; null with `error` set (through the context) when it names
    // nothing or nothing of the asked type.
    virtual Object* Resolve(const nlohmann::json& value, const RefQuery& query, FieldContext& context,
                            std::string& error) = 0;
    // The JSON that names `target` for Resolve.
    virtual void Describe(const Object& target, nlohmann::json& out) = 0;
};

}  // namespace engine
