#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/ReferenceResolver.h"

namespace engine {

class Component;
class FieldContext;
class GameObject;
class Object;
class Scene;
class Transform;
struct TypeInfo;

// Builds the objects of one template or scene file into a scene without sending hooks: first
// every object and component (nested templates copied in), then every field, so that a
// reference can name any object of the file. On failure the caller discards what was built.
class TemplateBuilder : private ReferenceResolver {
public:
    // `file` names the file in messages; `rootName` is the name of a template root without one.
    TemplateBuilder(Scene& stage, std::string file, std::string rootName);
    ~TemplateBuilder() override;

    bool BuildTemplate(const nlohmann::json& document, std::string& error);
    bool BuildScene(const nlohmann::json& document, std::string& error);
    const std::vector<GameObject*>& Roots() const { return roots; }
    void Discard();

private:
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const nlohmann::json* entry;
        std::string location;
        std::string segment;
    };

    GameObject* BuildObject(const nlohmann::json& node, Transform* parent, const std::string& parentLocation,
                            std::string defaultName, std::string& error);
    GameObject* BuildNested(const nlohmann::json& node, Transform* parent, bool named, FieldContext& context,
                            std::string& error);
    bool ReadPose(const nlohmann::json& node, GameObject& object, FieldContext& context, std::string& error);
    bool AddId(const nlohmann::json& node, Object& object, FieldContext& context, std::string& error);
    bool ReadAllFields(std::string& error);

    Object* Resolve(const nlohmann::json& value, const RefQuery& query, FieldContext& context, std::string& error) override;
    void Describe(const Object& target, nlohmann::json& out) override;

    Scene& stage;
    std::string file;
    std::string rootName;
    bool sceneFile = false;
    std::vector<GameObject*> roots;
    std::unordered_map<std::string, Object*> ids;
    std::vector<PendingFields> pending;
};

}  // namespace engine
