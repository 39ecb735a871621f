/*
 * Loads scene text through the ordinary resource path by building a temporary assets root around
 * it, with the real asset folders linked in.
 */
#include "support/SceneText.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "support/TempDir.h"

namespace testsupport {

bool LoadSceneText(engine::Scene& scene, const std::string& json) {
    TempDir root;
    for (const char* folder : {"audio", "animators", "templates", "configs"})
        std::filesystem::create_directory_symlink(std::filesystem::path(TARROWIN_ASSETS_DIR) / folder, root.Path() / folder);
    std::filesystem::create_directories(root.Path() / "scenes");
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // LoadScene reads it.
    std::ofstream(root.Path() / "scenes" / "Test.json") << json;
    engine::Resources::SetRoot(root.Path());
    const bool loaded = engine::Resources::LoadScene(scene, "scenes/Test");
    // Put back before `root` is deleted on return, or later loads would look in a removed folder.
    engine::Resources::SetRoot(TARROWIN_ASSETS_DIR);
    return loaded;
}

}  // namespace testsupport
