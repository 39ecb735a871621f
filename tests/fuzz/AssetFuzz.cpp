// The JSON asset readers, one kind per target (FUZZ_ASSET_KIND): templates and levels, scenes,
// record assets, animator controllers with skeletons and the physics layers. The real assets
// folder is copied into a scratch root so that nested templates resolve.
#include <memory>

#include "FuzzSupport.h"
#include "GameTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayerConfig.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/LevelOrderConfig.h"

// These numbers are compared by the preprocessor, so each target is built with the readers of one
// kind only.
#define FUZZ_TEMPLATE 1
#define FUZZ_SCENE 2
#define FUZZ_RECORD 3
#define FUZZ_ANIMATOR 4

namespace {

#if FUZZ_ASSET_KIND != FUZZ_ANIMATOR
// Builds the application on the first input and keeps it for the later ones, because copying the
// assets and registering types is too slow to repeat. The animator kind leaves it out, as its
// parsers take plain text.
engine::Application& App() {
    static std::unique_ptr<engine::Application> app = [] {
        fuzz::QuietLogs();
        const auto root = fuzz::Scratch() / "assets";
        std::filesystem::copy(TARROWIN_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(root);
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        engine::Application::Options options;
        options.dataDir = fuzz::Scratch() / "data";
        return std::make_unique<engine::Application>(options);
    }();
    return *app;
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
#if FUZZ_ASSET_KIND == FUZZ_ANIMATOR
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    // The same text goes to three parsers in turn, whatever format it was meant for. Their results
    // are dropped: the target looks for crashes, not for right answers.
    engine::AnimatorController::Parse(text, "fuzz.json");
    engine::SkeletonData::Parse(text, "fuzz.json");
    std::string error;
    engine::PhysicsLayerConfig::Parse(text, "fuzz.json", error);
#else
    engine::Application& app = App();
    // Each run loads the same name, so anything still held from the previous input has to go
    // first, or the new file might not be read.
    engine::Resources::Clear();
    fuzz::WriteFile(engine::Resources::Root() / "fuzz" / "Input.json", text);
#if FUZZ_ASSET_KIND == FUZZ_TEMPLATE
    engine::Resources::Load<engine::Template>("fuzz/Input");
#elif FUZZ_ASSET_KIND == FUZZ_SCENE
    // Local to the run, so objects loaded from one input do not pile up for the next.
    engine::Scene scene;
    engine::Resources::LoadScene(scene, "fuzz/Input");
#elif FUZZ_ASSET_KIND == FUZZ_RECORD
    engine::Resources::Load<Tarrowin::Managers::LevelOrderConfig>("fuzz/Input");
#endif
    (void)app;
#endif
    return 0;
}
