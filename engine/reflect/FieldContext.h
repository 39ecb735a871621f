#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReferenceResolver;

// What a codec knows while it reads or writes one value: the file it came from, where in the
// file it is (for the error message) and who turns references into objects.
class FieldContext {
public:
    FieldContext() = default;
    explicit FieldContext(std::string file, ReferenceResolver* resolver = nullptr);

    const std::string& File() const { return file; }
    ReferenceResolver* Resolver() const { return resolver; }
    void SetResolver(ReferenceResolver* value) { resolver = value; }

    // The object the fields belong to, shown before the field path ("Enemy/Chest").
    void SetLocation(std::string value) { location = std::move(value); }
    const std::string& Location() const { return location; }

    // "Enemy/Chest: components[1] (Mover).targets[2]"
    std::string FieldPath() const;

    // Adds one step to the field path for its lifetime: a field name, or "[3]" for a list item.
    class Scope {
    public:
        Scope(FieldContext& context, std::string segment);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldContext& context;
    };

    // Sets `error` to the field path followed by `what`; returns false so a codec can end with it.
    bool Fail(std::string& error, std::string_view what) const;
    // "expected <expected>, got <value>"
    bool Expected(std::string& error, std::string_view expected, const nlohmann::json& got) const;

private:
    std::string file;
    ReferenceResolver* resolver = nullptr;
    std::string location;
    std::vector<std::string> segments;
};

}  // namespace engine
