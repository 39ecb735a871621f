#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "support/TempDir.h"

namespace scenetest {

// Adds the objects of a scene file written as text to `scene`, as the game loads its scene.
// Assets the text names (sounds, templates) come from the game's assets folder.
inline bool LoadSceneText(engine::Scene& scene, const std::string& json) {
    testsupport::TempDir root;
    for (const char* folder : {"audio", "animators", "templates", "configs"})
        std::filesystem::create_directory_symlink(std::filesystem::path(TARROWIN_ASSETS_DIR) / folder, root.Path() / folder);
    std::filesystem::create_directories(root.Path() / "scenes");
    std::ofstream(root.Path() / "scenes" / "Test.json") << json;
    engine::Resources::SetRoot(root.Path());
    const bool loaded = engine::Resources::LoadScene(scene, "scenes/Test");
    engine::Resources::SetRoot(TARROWIN_ASSETS_DIR);
    return loaded;
}

}  // namespace scenetest
