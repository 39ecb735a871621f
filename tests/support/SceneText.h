#pragma once
#include <string>

#include "engine/core/Scene.h"

namespace testsupport {

// Adds the objects of a scene file written as text to `scene`, as the game loads its scene.
// Assets the text names (sounds, templates) come from the game's assets folder.
bool LoadSceneText(engine::Scene& scene, const std::string& json);

}  // namespace testsupport
