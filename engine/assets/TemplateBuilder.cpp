/*
 * Turns parsed JSON into object trees in a staging scene, in two passes. BuildObject makes the
 * objects and components and notes roots, ids and the components whose fields are still to be
 * read; ReadAllFields then reads those fields, with the builder resolving the references in them.
 * The split lets a field refer to something that comes later in the file. The pending entries
 * point into the JSON document, so it has to stay in place until the build returns. After a
 * failure, what was already built stays in the stage until the caller calls Discard.
 */
#include "engine/assets/TemplateBuilder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TreeCloner.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Records.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// A key outside this list is an error, so a misspelt one is reported instead of ignored. A new key
// has to be added here as well as read in BuildObject.
constexpr std::array<std::string_view, 10> kObjectKeys = {"name", "tag", "layer", "active", "position",
                                                          "rotation", "scale", "id", "components", "children"};
// Used instead of kObjectKeys when a node has "template": "tag", "layer", "components" and
// "children" are refused there, as the nested file decides them.
constexpr std::array<std::string_view, 7> kNestedKeys = {"template", "name", "active", "position", "rotation", "scale", "id"};

template <std::size_t N> bool Contains(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// An absent key is a success that leaves `value` as the caller set it, with `present` false; false
// is returned only when the key is there and cannot be read. The scope adds the key to the
// location an error reports.
template <class V> bool ReadKey(const json& node, const char* key, V& value, bool& present, FieldContext& context,
                                std::string& error) {
    auto it = node.find(key);
    present = it != node.end();
    if (!present) return true;
    FieldContext::Scope scope(context, key);
    return FieldCodec<V>::Read(value, *it, context, error);
}

}  // namespace

TemplateBuilder::TemplateBuilder(Scene& staging, std::string fileName, std::string defaultRootName)
    : stage(staging), file(std::move(fileName)), rootName(std::move(defaultRootName)) {}

TemplateBuilder::~TemplateBuilder() = default;

bool TemplateBuilder::BuildTemplate(const json& document, std::string& error) {
    return BuildObject(document, nullptr, "", rootName, error) && ReadAllFields(error);
}

bool TemplateBuilder::BuildScene(const json& document, std::string& error) {
    // Resolve reads paths differently in a scene file, where they start with the name of a root.
    sceneFile = true;
    if (!document.is_array()) return FieldContext(file).Expected(error, "a list of root objects", document);
    for (const json& root : document)
        if (!BuildObject(root, nullptr, "", "GameObject", error)) return false;
    return ReadAllFields(error);
}

// The ids and pending entries point at objects in these trees, so they are dropped together with
// the roots.
void TemplateBuilder::Discard() {
    for (GameObject* root : roots) Scene::DestroyImmediate(root);
    roots.clear();
    ids.clear();
    pending.clear();
}

GameObject* TemplateBuilder::BuildObject(const json& node, Transform* parent, const std::string& parentLocation,
                                         std::string name, std::string& error) {
    FieldContext context(file);
    // Until "name" has been read, errors are located by the default name: a child under "Enemy" is
    // "Enemy/GameObject" at first, then "Enemy/Gun" once its name is known to be "Gun".
    context.SetLocation(parentLocation.empty() ? name : parentLocation + "/" + name);
    if (!node.is_object()) {
        context.Expected(error, "an object", node);
        return nullptr;
    }
    bool named = false;
    if (!ReadKey(node, "name", name, named, context, error)) return nullptr;
    const std::string location = parentLocation.empty() ? name : parentLocation + "/" + name;
    context.SetLocation(location);
    if (node.contains("template")) {
        for (const auto& [key, value] : node.items())
            if (!Contains(kNestedKeys, key)) {
                FieldContext::Scope scope(context, key);
                context.Fail(error, "cannot be set on a nested template (only name, position, rotation, scale, active and id)");
                return nullptr;
            }
        return BuildNested(node, parent, named, context, error);
    }
    for (const auto& [key, value] : node.items())
        if (!Contains(kObjectKeys, key)) {
            FieldContext::Scope scope(context, key);
            context.Fail(error, "unknown key");
            return nullptr;
        }

    // Components are made before the object, so that a Transform of a derived type (a UI rect)
    // becomes the object's transform.
    const json* entries = nullptr;
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            FieldContext::Scope scope(context, "components");
            context.Expected(error, "a list of components", *it);
            return nullptr;
        }
        entries = &*it;
    }
    struct Made {
        std::unique_ptr<Component> component;  // null for the one that became the transform
        const TypeInfo* type;
        std::string segment;
    };
    // Holds one element for each entry of the "components" list, in the same order, as the loop
    // after the object's creation uses one index for both.
    std::vector<Made> made;
    std::unique_ptr<Transform> transform;
    for (std::size_t i = 0; entries && i < entries->size(); ++i) {
        const json& entry = (*entries)[i];
        FieldContext::Scope scope(context, "components[" + std::to_string(i) + "]");
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            context.Expected(error, "a component {\"type\": ...}", entry);
            return nullptr;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        if (!info) {
            context.Fail(error, "unknown component type '" + typeName + "'");
            return nullptr;
        }
        if (!info->isComponent || !info->createComponent) {
            context.Fail(error, "'" + typeName + "' is not a component type that can be created");
            return nullptr;
        }
        auto component = info->createComponent();
        bool enabled = true, hasEnabled = false;
        if (!ReadKey(entry, "enabled", enabled, hasEnabled, context, error)) return nullptr;
        component->SetEnabled(enabled);
        std::string segment = "components[" + std::to_string(i) + "] (" + info->shortName + ")";
        // The cast also matches types derived from Transform. Ownership moves to `transform`,
        // which leaves `component` null, and that null is still pushed below to keep the indices
        // in step.
        if (dynamic_cast<Transform*>(component.get())) {
            if (transform) {
                context.Fail(error, "an object has one transform");
                return nullptr;
            }
            transform.reset(static_cast<Transform*>(component.release()));
        }
        made.push_back({std::move(component), info, std::move(segment)});
    }

    GameObject& object = stage.CreateGameObjectDeferred(name, parent, std::move(transform));
    // Recorded before the reads below can fail, so that Discard finds the half-built object.
    // Failures above this point leave nothing of this object in the stage: its components are
    // still owned by local pointers.
    if (!parent) roots.push_back(&object);

    std::string tag;
    bool present = false;
    if (!ReadKey(node, "tag", tag, present, context, error)) return nullptr;
    if (present) object.SetTag(tag);
    if (auto it = node.find("layer"); it != node.end()) {
        FieldContext::Scope scope(context, "layer");
        // Stays -1 for a value that is neither text nor an integer, such as true or 2.5, so the
        // range check below refuses it too.
        int layer = -1;
        if (it->is_string()) layer = Layers::NameToLayer(it->get_ref<const std::string&>());
        else if (it->is_number_integer()) layer = it->get<int>();
        if (layer < 0 || layer >= Layers::kCount) {
            context.Expected(error, "a layer name or a number 0..31", *it);
            return nullptr;
        }
        object.SetLayer(layer);
    }
    if (!ReadPose(node, object, context, error) || !AddId(node, object, context, error)) return nullptr;

    for (std::size_t i = 0; i < made.size(); ++i) {
        // A null component marks the entry that became the transform, so its id and fields go to
        // the object's own transform.
        Component* component = made[i].component ? &object.AddComponent(std::move(made[i].component)) : &object.GetTransform();
        FieldContext::Scope scope(context, "components[" + std::to_string(i) + "]");
        if (!AddId((*entries)[i], *component, context, error)) return nullptr;
        // Only noted here: a field may name an object or id that has not been built yet.
        pending.push_back({component, made[i].type, &(*entries)[i], location, std::move(made[i].segment)});
    }

    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            FieldContext::Scope scope(context, "children");
            context.Expected(error, "a list of objects", *it);
            return nullptr;
        }
        for (const json& child : *it)
            if (!BuildObject(child, &object.GetTransform(), location, "GameObject", error)) return nullptr;
    }
    return &object;
}

// Loads the nested template through Resources, which caches it and reports nesting cycles, and
// clones its finished tree into this stage. Its fields were read by its own builder, so nothing is
// added to `pending`, and the ids inside its file are not visible to this one.
GameObject* TemplateBuilder::BuildNested(const json& node, Transform* parent, bool named, FieldContext& context,
                                         std::string& error) {
    std::shared_ptr<Template> nested;
    std::string path;
    {
        FieldContext::Scope scope(context, "template");
        const json& value = node.at("template");
        if (!value.is_string()) {
            context.Expected(error, "a template path", value);
            return nullptr;
        }
        path = value.get<std::string>();
        std::string why;
        nested = std::static_pointer_cast<Template>(Resources::LoadAsset(path, typeid(Template), why));
        if (!nested) {
            context.Fail(error, "cannot load '" + path + "': " + why);
            return nullptr;
        }
    }
    // Unnamed, the copy keeps the nested template's own name.
    std::string name = named ? node.at("name").get<std::string>() : nested->Root().Name();
    if (!named) {
        // The location still ends in the default name, so its last part is replaced:
        // "Level/GameObject" is cut after the slash to "Level/" and becomes "Level/Turret" for a
        // template whose root is named "Turret".
        const std::string& location = context.Location();
        const auto slash = location.rfind('/');
        context.SetLocation(slash == std::string::npos ? name : location.substr(0, slash + 1) + name);
    }
    TreeCloner cloner(stage);
    std::string why;
    GameObject* copy = cloner.Add(nested->Root(), parent, name, why);
    if (!copy || !cloner.Finish(why)) {
        cloner.Discard();
        context.Fail(error, "cannot copy '" + path + "': " + why);
        return nullptr;
    }
    // Up to here a failure is undone by the cloner; from here a root copy belongs to the builder,
    // and Discard removes it if the pose or id is wrong.
    if (!parent) roots.push_back(copy);
    if (!ReadPose(node, *copy, context, error) || !AddId(node, *copy, context, error)) return nullptr;
    return copy;
}

// Sets only what the node states. That matters for a nested copy, which keeps the template's own
// position, rotation, scale and active state wherever the node is silent; the initial values below
// are never applied by themselves.
bool TemplateBuilder::ReadPose(const json& node, GameObject& object, FieldContext& context, std::string& error) {
    bool present = false;
    bool active = true;
    if (!ReadKey(node, "active", active, present, context, error)) return false;
    if (present) object.SetActive(active);  // the object is still being built: no hooks yet
    Transform& transform = object.GetTransform();
    glm::vec3 position{0.0f}, scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (!ReadKey(node, "position", position, present, context, error)) return false;
    if (present) transform.SetLocalPosition(position);
    if (!ReadKey(node, "rotation", rotation, present, context, error)) return false;
    if (present) transform.SetLocalRotation(rotation);
    if (!ReadKey(node, "scale", scale, present, context, error)) return false;
    if (present) transform.SetLocalScale(scale);
    return true;
}

// Objects and components share one set of ids for the whole file, so a component cannot reuse the
// id of an object. On a nested node the id names the root of the copy.
bool TemplateBuilder::AddId(const json& node, Object& object, FieldContext& context, std::string& error) {
    auto it = node.find("id");
    if (it == node.end()) return true;
    FieldContext::Scope scope(context, "id");
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) return context.Expected(error, "a non-empty text", *it);
    if (!ids.emplace(it->get<std::string>(), &object).second)
        return context.Fail(error, "the id '" + it->get<std::string>() + "' is used twice");
    return true;
}

bool TemplateBuilder::ReadAllFields(std::string& error) {
    for (const PendingFields& p : pending) {
        FieldContext context(file, this);
        context.SetLocation(p.location);
        FieldContext::Scope scope(context, p.segment);
        // The three listed keys were already dealt with while building and are not fields of the
        // component.
        if (!ReadFields(*p.type, FieldPointer(*p.component), *p.entry, context, error, {"type", "id", "enabled"})) return false;
    }
    return true;
}

// Finds what the text names, by "#id", "." or a path, then fits it to the type the field wants.
// Null is returned with `error` set.
Object* TemplateBuilder::Resolve(const json& value, const RefQuery& query, FieldContext& context, std::string& error) {
    if (!value.is_string()) {
        context.Expected(error, "a reference (\"#id\" or a path of object names)", value);
        return nullptr;
    }
    const std::string& text = value.get_ref<const std::string&>();
    Object* named = nullptr;
    if (!text.empty() && text[0] == '#') {
        // A bare "#" looks up an empty id, which AddId never lets in, so it fails like an unknown
        // one.
        auto it = ids.find(text.substr(1));
        if (it == ids.end()) {
            context.Fail(error, "no object or component has the id '" + text.substr(1) + "'");
            return nullptr;
        }
        named = it->second;
    } else if (text == "." && !sceneFile) {
        // In a template "." is the root itself. In a scene file, which may have several roots, it
        // matches no branch and ends as a missing path.
        named = roots.front();
    } else if (!text.empty() && text != ".") {
        if (!sceneFile) {
            // Template paths start below the root and leave out its name: "Body/Gun" is looked up
            // from the root's transform.
            if (Transform* t = roots.front()->GetTransform().Find(text)) named = &t->GetGameObject();
        } else {
            const auto slash = text.find('/');
            const std::string head = text.substr(0, slash);
            // In a scene "Enemy/Body/Gun" splits into the root "Enemy" and the rest "Body/Gun".
            // Roots may share a name, so the search goes on to the next "Enemy" when the first has
            // no such child.
            for (GameObject* root : roots) {
                if (root->Name() != head) continue;
                if (slash == std::string::npos) named = root;
                else if (Transform* t = root->GetTransform().Find(std::string_view(text).substr(slash + 1))) named = &t->GetGameObject();
                if (named) break;
            }
        }
    }
    if (!named) {
        context.Fail(error, "no object at the path '" + text + "'");
        return nullptr;
    }
    if (query.accepts(*named)) return named;
    // An object stands for its first component that fits, in the order of its component list.
    if (auto* object = dynamic_cast<GameObject*>(named)) {
        for (const auto& c : object->Components())
            if (query.accepts(*c)) return c.get();
        context.Fail(error, "'" + text + "' has no component " + query.typeName);
        return nullptr;
    }
    // A component stands for its object when the field wants one, but not for another component
    // beside it: an id on a component of the wrong type is an error.
    if (auto* component = dynamic_cast<Component*>(named); component && query.accepts(component->GetGameObject()))
        return &component->GetGameObject();
    context.Fail(error, "'" + text + "' is a " + codec::DisplayName(typeid(*named)) + ", not a " + query.typeName);
    return nullptr;
}

// Writes null for every object, as the builder only turns text into objects and not the reverse.
void TemplateBuilder::Describe(const Object&, json& out) { out = nullptr; }

}  // namespace engine
