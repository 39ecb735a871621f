/*
 * Ties a template's tree to its stage: the destructor destroys the tree while the stage reference
 * is still held.
 */
#include "engine/assets/Template.h"

#include "engine/core/Scene.h"

namespace engine {

Template::Template(std::shared_ptr<Scene> staging, GameObject& tree, std::string assetPath)
    : stage(std::move(staging)), root(&tree), path(std::move(assetPath)) {}

Template::~Template() { Scene::DestroyImmediate(root); }

}  // namespace engine
