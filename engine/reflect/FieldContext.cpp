/*
 * Keeps a stack of path segments, pushed and popped by Scope objects, and turns it into the prefix
 * of each error message. Scopes must end in reverse order, since each removes whatever is last.
 */
#include "engine/reflect/FieldContext.h"

#include <nlohmann/json.hpp>
#include "engine/reflect/JsonText.h"

namespace engine {

FieldContext::FieldContext(std::string fileName, ReferenceResolver* refs) : file(std::move(fileName)), resolver(refs) {}

std::string FieldContext::FieldPath() const {
    std::string path;
    for (const auto& s : segments) {
        // An index joins without a dot: "targets", "[2]", "x" gives "targets[2].x". Segments must
        // not be empty, as front() needs a character.
        if (!path.empty() && s.front() != '[') path += '.';
        path += s;
    }
    if (location.empty()) return path;
    return path.empty() ? location : location + ": " + path;
}

FieldContext::Scope::Scope(FieldContext& owner, std::string segment) : context(owner) {
    context.segments.push_back(std::move(segment));
}

FieldContext::Scope::~Scope() { context.segments.pop_back(); }

bool FieldContext::Fail(std::string& error, std::string_view what) const {
    const std::string path = FieldPath();
    error = path.empty() ? std::string(what) : path + ": " + std::string(what);
    return false;
}

bool FieldContext::Expected(std::string& error, std::string_view expected, const nlohmann::json& got) const {
    return Fail(error, "expected " + std::string(expected) + ", got " + JsonText::Abridged(got));
}

}  // namespace engine
