/*
 * Supplies what the asset tests share: the journal of lifecycle calls, the registration of the
 * test types, and a fixture that runs an application on a scratch assets folder. Set-up registers
 * types, empties the journal and points the global asset root at the folder before it starts the
 * application; tear-down undoes this in reverse.
 */
#include "AssetTestSupport.h"

#include <fstream>

#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"

using engine::Transform;
#include "engine/reflect/TypeRegistry.h"

namespace assets_test {

// One list for the whole process, created on first use. It outlives each test, so the fixture
// clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Awake() {
    // Compares two ways of reaching a child: a search, which skips inactive objects, and the
    // reference field, which does not. With one inactive child labelled r, the text is "children=1
    // found=none ref=r inactive".
    const Transform* first = GetTransform().GetChild(0);
    const Recorder* found = first ? first->GetGameObject().GetComponentInChildren<Recorder>() : nullptr;  // active ones only
    seen = "children=" + std::to_string(GetTransform().ChildCount()) + " found=" + (found ? found->label : "none") +
           " ref=" + (child ? child->label + (child->GetGameObject().ActiveInHierarchy() ? " active" : " inactive") : "none");
    Journal().push_back("probe.Awake");
}

// Plain records are registered beside components because configs are read field by field through
// the same registry. Field names here are the keys used in the test JSON.
void RegisterTestTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);
    registry.Register<Recorder>("assets_test::Recorder").Field("label", &Recorder::label);
    registry.Register<LevelEntry>("assets_test::LevelEntry")
        .Field("prefabName", &LevelEntry::prefabName)
        .Field("hasSkinReward", &LevelEntry::hasSkinReward)
        .Field("rewardSkinIndex", &LevelEntry::rewardSkinIndex)
        .Field("countdown", &LevelEntry::countdown);
    registry.Register<LevelOrder>("assets_test::LevelOrder")
        .Field("levelSequence", &LevelOrder::levelSequence)
        .Field("levelPrefabPath", &LevelOrder::levelPrefabPath);
    registry.Register<Mover>("assets_test::Mover")
        .Field("speed", &Mover::speed)
        .Field("target", &Mover::target)
        .Field("buddy", &Mover::buddy)
        .Field("chest", &Mover::chest)
        .Field("team", &Mover::team)
        .Field("bomb", &Mover::bomb)
        .Field("levels", &Mover::levels);
    registry.Register<Probe>("assets_test::Probe").Field("child", &Probe::child);
    // Declaring the base lets a Rect stand wherever a Transform is expected.
    registry.Register<Rect>("assets_test::Rect").Base<Transform>().Field("size", &Rect::size);
}

void AssetTest::SetUp() {
    RegisterTestTypes();
    Journal().clear();
    engine::Resources::SetRoot(root);
    engine::Application::Options options;
    options.dataDir = root / "data";
    app = std::make_unique<engine::Application>(options);
}

void AssetTest::TearDown() {
    // The application goes first, while the root its assets came from is still set.
    app.reset();
    engine::Resources::SetRoot(TARROWIN_ASSETS_DIR);
}

void AssetTest::Write(const std::string& path, const std::string& text) const {
    const auto file = root / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it.
    std::ofstream(file) << text;
}

}  // namespace assets_test
