#pragma once
#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Template.h"

namespace engine {

class GameObject;
class Transform;

// A copy of a template, or of a live object (with its children and registered fields), under
// `parent` (keeping its local pose) or at the root of the active scene. The whole tree exists,
// fields set and references resolved, before the first Awake. A reference between copied
// objects points at the copy. The copy's root is named "<name>(Clone)", as the usual engines do.
// Null, with a logged error, when there is nothing to copy.
GameObject* Instantiate(const Template* source, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

inline GameObject* Instantiate(const Template& source, Transform* parent = nullptr) { return Instantiate(&source, parent); }
inline GameObject* Instantiate(const std::shared_ptr<Template>& source, Transform* parent = nullptr) {
    return Instantiate(source.get(), parent);
}
inline GameObject* Instantiate(const AssetRef<Template>& source, Transform* parent = nullptr) {
    return Instantiate(source.Get(), parent);
}
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Instantiate(&original, parent);
}

}  // namespace engine
