/*
 * Puts a copy of a template's tree or of a live object into a scene. Both overloads check the
 * source, choose the scene (the parent's, else the active one) and call Copy, which clones the
 * tree, finishes it and only then activates it, so a failed clone is discarded without being
 * activated.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/TreeCloner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

GameObject* Copy(const GameObject& original, Scene& scene, Transform* parent) {
    TreeCloner cloner(scene);
    std::string error;
    GameObject* copy = cloner.Add(original, parent, original.Name() + "(Clone)", error);
    if (!copy || !cloner.Finish(error)) {
        cloner.Discard();
        Log::Error("[Instantiate] " + error);
        return nullptr;
    }
    scene.ActivateTree(*copy);
    return copy;
}

}  // namespace

GameObject* Instantiate(const Template* source, Transform* parent) {
    if (!source) {
        Log::Error("[Instantiate] the template to instantiate is null");
        return nullptr;
    }
    Scene* scene = parent ? &parent->GetGameObject().GetScene() : Scene::Active();
    if (!scene) {
        Log::Error("[Instantiate] no active scene to instantiate '" + source->Path() + "' in");
        return nullptr;
    }
    return Copy(source->Root(), *scene, parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!IsAlive(original)) {
        Log::Error("[Instantiate] the object to instantiate is null or destroyed");
        return nullptr;
    }
    Scene* scene = parent ? &parent->GetGameObject().GetScene() : Scene::Active();
    // A live object can fall back on its own scene when none is active; a template cannot, as its
    // objects live on the stage.
    return Copy(*original, scene ? *scene : original->GetScene(), parent);
}

}  // namespace engine
