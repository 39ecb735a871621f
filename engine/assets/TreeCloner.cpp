/*
 * Copies object trees in two passes: Add checks a tree and creates its objects and components,
 * then Finish fills in their registered fields. Copy records each original with its counterpart in
 * `copies`, and the components whose fields are still due in `components`. A field that cannot be
 * copied directly passes through a JSON value, where Describe writes a reference as an index into
 * `described` and Resolve turns the index back into an object.
 */
#include "engine/assets/TreeCloner.h"

#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
const TypeInfo* Info(const Component& c) { return TypeRegistry::Instance().Find(std::type_index(typeid(c))); }
// An exact match: a class derived from Transform is not plain, so it needs a registered type and a
// field pass.
bool IsPlainTransform(const Component& c) { return typeid(c) == typeid(Transform); }
}  // namespace

// Covers the whole tree before anything is made, because Copy uses Info and createComponent
// without checking them for null.
bool TreeCloner::CheckCopyable(const GameObject& source, std::string& error) const {
    for (const auto& c : source.Components()) {
        if (IsPlainTransform(*c)) continue;
        const TypeInfo* info = Info(*c);
        if (!info || !info->createComponent) {
            const Component& component = *c;
            error = "cannot copy '" + source.Name() + "': component " + DemangledTypeName(typeid(component)) +
                    " is not a registered type that can be created";
            return false;
        }
    }
    for (const Transform* child : source.GetTransform().Children())
        if (!CheckCopyable(child->GetGameObject(), error)) return false;
    return true;
}

GameObject* TreeCloner::Add(const GameObject& source, Transform* parent, std::string name, std::string& error) {
    if (!CheckCopyable(source, error)) return nullptr;
    GameObject& copy = Copy(source, parent, std::move(name));
    roots.push_back(&copy);
    return &copy;
}

GameObject& TreeCloner::Copy(const GameObject& source, Transform* parent, std::string name) {
    const Transform& from = source.GetTransform();
    std::unique_ptr<Transform> transform;
    if (!IsPlainTransform(from))
        transform.reset(static_cast<Transform*>(Info(from)->createComponent().release()));
    GameObject& copy = target.CreateGameObjectDeferred(std::move(name), parent, std::move(transform));
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    copy.SetActive(source.ActiveSelf());  // a building object sends no hooks
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // Object and transform are both entered, since a reference may name either one.
    copies[&source] = &copy;
    copies[&from] = &to;
    // A plain transform is complete once its pose is set above.
    if (!IsPlainTransform(from)) components.emplace_back(&from, &to);

    const auto& sourceComponents = source.Components();
    // Index 0 is the transform, already handled.
    for (std::size_t i = 1; i < sourceComponents.size(); ++i) {
        const Component& c = *sourceComponents[i];
        auto made = Info(c)->createComponent();
        made->SetEnabled(c.Enabled());
        Component& added = copy.AddComponent(std::move(made));
        copies[&c] = &added;
        components.emplace_back(&c, &added);
    }
    for (const Transform* child : from.Children()) Copy(child->GetGameObject(), &to, child->GetGameObject().Name());
    return copy;
}

bool TreeCloner::Finish(std::string& error) {
    FieldContext context({}, this);
    for (auto [from, to] : components) {
        // Following `base` from the most derived type brings in inherited fields as well.
        for (const TypeInfo* type = Info(*from); type; type = type->base)
            for (const FieldInfo& field : type->fields) {
                // A missing `copy`, or one that returns false, falls through to the JSON route.
                if (field.copy && field.copy(FieldPointer(*from), FieldPointer(*to))) continue;
                FieldContext::Scope scope(context, field.name);
                // Fresh for each field: a record writes into an object it finds, keeping any
                // keys another record's fields left there.
                nlohmann::json value;
                field.write(FieldPointer(*from), value, context);
                if (!field.read(FieldPointer(*to), value, context, error)) {
                    error = "cannot copy " + Info(*from)->name + " of '" + from->GetGameObject().Name() + "': " + error;
                    return false;
                }
            }
    }
    return true;
}

void TreeCloner::Discard() {
    for (GameObject* root : roots) Scene::DestroyImmediate(root);
    roots.clear();
    copies.clear();
    components.clear();
}

Object* TreeCloner::Resolve(const nlohmann::json& value, const RefQuery& query, FieldContext& context, std::string& error) {
    // With three objects described, 2 is the last index accepted.
    if (!value.is_number_unsigned() || value.get<std::size_t>() >= described.size()) {
        context.Expected(error, "a copied reference", value);
        return nullptr;
    }
    const Object* original = described[value.get<std::size_t>()];
    auto it = copies.find(original);
    // An object that is not in `copies` lies outside the copied trees and stands for itself.
    Object* found = it != copies.end() ? it->second : const_cast<Object*>(original);
    if (!query.accepts(*found)) {
        context.Fail(error, "the copy is not a " + query.typeName);
        return nullptr;
    }
    return found;
}

void TreeCloner::Describe(const Object& object, nlohmann::json& out) {
    // The size before the push is the new entry's index, so the first is 0. An object described
    // twice gets two indices, both leading to the same result. The unsigned type matters, as
    // Resolve refuses other numbers.
    out = described.size();
    described.push_back(&object);
}

}  // namespace engine
