#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflect/ReferenceResolver.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;

// Copies trees of live objects into a scene with their registered fields, sending no hooks (the
// caller activates the copies). A reference between copied objects is pointed at the copy; a
// reference outside them is kept. Add every tree first, then Finish, so that references across
// trees find their copies.
class TreeCloner : private ReferenceResolver {
public:
    explicit TreeCloner(Scene& into) : target(into) {}
    ~TreeCloner() override = default;

    // The copy of `source` under `parent`, named `name`; null, with nothing made, when a component
    // of the tree cannot be copied (its type is not registered).
    GameObject* Add(const GameObject& source, Transform* parent, std::string name, std::string& error);
    bool Finish(std::string& error);
    // Destroys the copies made so far.
    void Discard();
    const std::vector<GameObject*>& Roots() const { return roots; }

private:
    bool CheckCopyable(const GameObject& source, std::string& error) const;
    GameObject& Copy(const GameObject& source, Transform* parent, std::string name);
    Object* Resolve(const nlohmann::json& value, const RefQuery& query, FieldContext& context, std::string& error) override;
    void Describe(const Object& target, nlohmann::json& out) override;

    Scene& target;
    std::vector<GameObject*> roots;
    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<const Component*, Component*>> components;
    std::vector<const Object*> described;
};

}  // namespace engine
