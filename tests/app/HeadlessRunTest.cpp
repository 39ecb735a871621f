/*
 * Runs the game's entry point without a window on small scenes written to a temporary folder, then
 * judges it by its exit code, its JSON dump and its saved data. The fixture registers helper
 * components that scenes name by their short type names, and points the resource root at the
 * folder. Each test writes a scene, calls Run and reads back what the run left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "GameMain.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

namespace {

// Shows in the dump what its object would display.
class Caption : public engine::Component {
public:
    std::string text;
    // Adds its key to the component's own dump entry, beside the "type" already expected there.
    void DescribeForDump(nlohmann::json& entry) const override { entry["text"] = text; }
};

// Ends the game from inside, as a script or the game's own quit button would.
class Quitter : public engine::Component {
protected:
    void Update() override { engine::Application::Quit(); }
};

// Saves a mark, then asks for a fresh game on cleared data, in the first run only.
class Wiper : public engine::Component {
public:
    // Static, because the restart makes a new Wiper and the count must outlive the old one. The
    // test sets it to 0 before running.
    static inline int starts = 0;

protected:
    void Start() override {
        ++starts;
        // The key tells which run wrote it, and the value records whether developer tools were on
        // in that run.
        engine::Prefs().SetInt(starts == 1 ? "first" : "second", engine::Application::DeveloperTools() ? 1 : 0);
        // Saved before the restart, so that the clearing has stored data to remove.
        engine::Prefs().Save();
        if (starts == 1) engine::Application::Restart(true);
    }
};

// The folder must be declared before root, since members are initialised in declaration order and
// root takes its path from it.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry::Instance().Register<Caption>("app_test::Caption").Field("text", &Caption::text);
        engine::TypeRegistry::Instance().Register<Quitter>("app_test::Quitter");
        engine::TypeRegistry::Instance().Register<Wiper>("app_test::Wiper");
        std::filesystem::create_directories(root / "assets/scenes");
        engine::Resources::SetRoot(root / "assets");
    }
    // The resource root is shared by the whole process, so it goes back to the real assets for the
    // tests that follow.
    void TearDown() override {
        engine::Resources::SetRoot(TARROWIN_ASSETS_DIR);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it.
    void WriteScene(const std::string& text) { std::ofstream(root / "assets/scenes/Game.json") << text; }
    // Adds the program name as argv[0]. It must go in before the pointers are taken, because
    // inserting can move the strings; args then owns their storage until RunGame returns.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "tarrowin-headless");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return tarrowin::RunGame(static_cast<int>(argv.size()), argv.data(), false);
    }
    testsupport::TempDir folder;
    const std::filesystem::path root = folder.Path();
};

}  // namespace

TEST_F(HeadlessRun, DumpsTheSceneTreeAtExit) {
    WriteScene(R"([
        {"name": "Canvas", "layer": "UI", "position": [1, 2, 3], "children": [
            {"name": "Title", "position": [0, 1, 0], "components": [{"type": "Caption", "text": "开始"}]},
            {"name": "Hidden", "active": false, "tag": "Panel"}
        ]}
    ])");
    const auto dumpFile = root / "dump.json";
    ASSERT_EQ(Run({"--frames", "3", "--data-dir", (root / "data").string(), "--dump", dumpFile.string()}), 0);
    EXPECT_TRUE(std::filesystem::exists(root / "data"));
    const auto dump = nlohmann::json::parse(std::ifstream(dumpFile));
    EXPECT_EQ(dump["frame"], 3);
    ASSERT_EQ(dump["objects"].size(), 1u);
    const auto& canvas = dump["objects"][0];
    EXPECT_EQ(canvas["name"], "Canvas");
    EXPECT_EQ(canvas["layer"], "UI");
    EXPECT_EQ(canvas["tag"], "Untagged");
    EXPECT_EQ(canvas["position"], nlohmann::json::parse("[1, 2, 3]"));
    // Comparing the whole array also shows that an object without listed components has a
    // Transform and nothing else.
    EXPECT_EQ(canvas["components"], nlohmann::json::parse(R"([{"type": "engine::Transform"}])"));
    ASSERT_EQ(canvas["children"].size(), 2u);
    const auto& title = canvas["children"][0];
    // The parent at (1,2,3) plus the local (0,1,0) gives (1,3,3).
    EXPECT_EQ(title["position"], nlohmann::json::parse("[1, 3, 3]")) << "world position";
    // Index 0 is the Transform that comes with the object, so the scene's own component is at 1.
    EXPECT_EQ(title["components"][1], nlohmann::json::parse(R"({"type": "app_test::Caption", "text": "开始"})"));
    const auto& hidden = canvas["children"][1];
    EXPECT_EQ(hidden["active"], false);
    EXPECT_EQ(hidden["activeInHierarchy"], false);
    EXPECT_EQ(hidden["tag"], "Panel");
    EXPECT_TRUE(hidden["children"].empty());
}

TEST_F(HeadlessRun, AGameThatQuitsByItselfStillLeavesItsDump) {
    WriteScene(R"([{"name": "Menu", "components": [{"type": "Quitter"}]}])");
    const auto dumpFile = root / "dump.json";
    ASSERT_EQ(Run({"--frames", "100", "--data-dir", (root / "data").string(), "--dump", dumpFile.string()}), 0);
    const auto dump = nlohmann::json::parse(std::ifstream(dumpFile));
    // The quit comes in the first update, so the dump shows frame 1 although 100 were asked for.
    EXPECT_EQ(dump["frame"], 1);
    ASSERT_EQ(dump["objects"].size(), 1u);
    EXPECT_EQ(dump["objects"][0]["name"], "Menu");
}

// A restart asked by the game (its debug panel's clear-all) runs on as a fresh game on the same
// data folder, within the run's frames, with the same options.
TEST_F(HeadlessRun, ARestartStartsAFreshGameOnTheClearedDataAndRunsOn) {
    WriteScene(R"([{"name": "Menu", "components": [{"type": "Wiper"}]}])");
    Wiper::starts = 0;
    const auto dumpFile = root / "dump.json";
    ASSERT_EQ(
        Run({"--frames", "10", "--developer-tools", "on", "--data-dir", (root / "data").string(), "--dump", dumpFile.string()}),
        0);
    EXPECT_EQ(Wiper::starts, 2);
    auto saved = testsupport::OpenSaved(root / "data");
    EXPECT_FALSE(saved->HasKey("first")) << "cleared";
    // The 1 stands for developer tools being on; -1 would mean that the key is absent.
    EXPECT_EQ(saved->GetInt("second", -1), 1) << "the fresh game has the same options";
    const auto dump = nlohmann::json::parse(std::ifstream(dumpFile));
    // The first game used one of the ten frames before it restarted, which leaves nine.
    EXPECT_EQ(dump["frame"], 9) << "the rest of the run's ten frames";
    EXPECT_EQ(dump["objects"][0]["name"], "Menu");
}

TEST_F(HeadlessRun, FailsOnABrokenSceneOrBadArguments) {
    // The errors below are expected, so they are kept out of the test output.
    engine::Log::SetEchoToStderr(false);
    {
        testsupport::LogCapture log;
        WriteScene(R"([{"name": "A", "components": [{"type": "NoSuchComponent"}]}])");
        EXPECT_EQ(Run({"--frames", "1", "--data-dir", (root / "data").string()}), 1);
        // The second failure is a scene file that does not exist, after one naming an unknown
        // component.
        std::filesystem::remove(root / "assets/scenes/Game.json");
        EXPECT_EQ(Run({"--frames", "1", "--data-dir", (root / "data").string()}), 1);
        EXPECT_FALSE(log.Has("[GameMain] the game restarts")) << "a run that failed to start does not start again";
    }
    engine::Log::SetEchoToStderr(true);
    testing::internal::CaptureStderr();
    // Bad arguments give exit code 2, while a game that fails to start gives 1.
    EXPECT_EQ(Run({"--frames", "soon"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--frames: 'soon' is not a whole number"), std::string::npos);
}
