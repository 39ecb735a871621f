/*
 * Measures how long Instantiate takes to copy a template of 300 objects with components, set
 * fields and references. The template is generated as JSON, written to a temporary asset root and
 * loaded through Resources, so the copy starts from a loaded asset. Only the copying is timed; the
 * asset root is put back and the folder removed afterwards.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

namespace {

struct Part : Component {
    float speed = 1.0f;
    int hits = 0;
    glm::vec3 offset{0.0f};
    std::string label;
    Ref<Transform> target;
    bool awake = false;
    void Awake() override { awake = true; }
};

// A root, 23 groups and 12 parts in each: 300 objects, each with a component whose fields are
// set and whose reference points at a sibling or the group.
nlohmann::json MakeTemplate() {
    using nlohmann::json;
    // The object count is 1 root + 23 groups + 23 * 12 parts = 300; changing either loop bound
    // changes what the benchmark's name promises.
    json root = {{"name", "Level"}, {"children", json::array()}};
    for (int g = 0; g < 23; ++g) {
        // References are written as paths below the root: group 0 targets `Group0/Part0`, its
        // first child, and that part targets `Group0`.
        json group = {{"name", "Group" + std::to_string(g)},
                      {"position", {g, 0, 0}},
                      {"components", json::array({{{"type", "Part"}, {"label", "group"}, {"target", "Group" + std::to_string(g) + "/Part0"}}})},
                      {"children", json::array()}};
        for (int p = 0; p < 12; ++p)
            group["children"].push_back({{"name", "Part" + std::to_string(p)},
                                         {"position", {0, p, 0}},
                                         {"components", json::array({{{"type", "Part"}, {"speed", 2.5}, {"hits", p},
                                                                      {"offset", {1, 2, 3}}, {"label", "part"},
                                                                      {"target", "Group" + std::to_string(g)}}})}});
        root["children"].push_back(group);
    }
    return root;
}

void BM_Instantiate300ObjectTemplate(benchmark::State& state) {
    RegisterEngineTypes(TypeRegistry::Instance());
    // The field names registered here are the keys MakeTemplate writes, so a renamed field has to
    // change in both places.
    TypeRegistry::Instance()
        .Register<Part>("bench::Part")
        .Field("speed", &Part::speed)
        .Field("hits", &Part::hits)
        .Field("offset", &Part::offset)
        .Field("label", &Part::label)
        .Field("target", &Part::target);
    // The process id keeps benchmark processes running at the same time out of each other's
    // folders.
    const auto dir = std::filesystem::temp_directory_path() / ("tarrowin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "templates");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(dir / "templates/Level.json") << MakeTemplate().dump();
    Resources::SetRoot(dir);
    {
        Application::Options options;
        options.dataDir = dir / "data";
        Application app(options);
        auto level = Resources::Load<Template>("templates/Level");
        if (!level) {
            state.SkipWithError("the template did not load");
            return;
        }
        std::size_t objects = 0;
        for (auto _ : state) {
            GameObject* copy = Instantiate(level);
            // Counting and destroying stay outside the timing. The count comes first, while the
            // copy is still in the scene, and destroying it at once keeps copies from piling up
            // over the iterations.
            state.PauseTiming();
            objects = app.GetScene().ObjectCount();
            Scene::DestroyImmediate(copy);
            state.ResumeTiming();
        }
        state.counters["objects"] = static_cast<double>(objects);
    }
    // The application has left its scope by now, so its data folder is no longer in use when the
    // directory is removed.
    Resources::SetRoot(TARROWIN_ASSETS_DIR);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Instantiate300ObjectTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
