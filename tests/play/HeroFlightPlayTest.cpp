#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Platform.h"
#include "engine/app/SceneDump.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The game scene played by a script of touches, as `tarrowin-headless --script FILE --dump FILE`
// plays it in frames of 1/60 s. The first level starts by itself: the home screen fades out and
// hands over play about a second in, so the scripts touch only after that.
class ScriptedRun {
public:
    explicit ScriptedRun(const std::string& script, bool pixels = false) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        std::ofstream(work.Path() / "play.script") << script;
        app = std::make_unique<engine::Application>(engine::Application::Options{work.Path() / "data", true});
        engine::PlatformOptions platform;
        platform.script = work.Path() / "play.script";
        if (pixels) platform.screenshot = work.Path() / "first.png";
        started = engine::Platform::AddSystems(*app, platform) && engine::Resources::LoadScene(app->GetScene(), "scenes/Game");
    }
    ~ScriptedRun() {
        app.reset();
        engine::Resources::Clear();
    }

    // `seconds` of play, then the scene as `--dump` writes it.
    nlohmann::json Run(double seconds) {
        app->StepSeconds(seconds, 1.0 / 60);
        std::string error;
        EXPECT_TRUE(engine::SceneDump::Write(app->GetScene(), work.Path() / "dump.json", error)) << error;
        return nlohmann::json::parse(std::ifstream(work.Path() / "dump.json"));
    }

    testsupport::TempDir work;
    testsupport::LogCapture log;
    std::unique_ptr<engine::Application> app;
    bool started = false;
};

const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
    for (const auto& object : objects) {
        if (object["name"] == name) return &object;
        if (const nlohmann::json* found = FindObject(object["children"], name)) return found;
    }
    return nullptr;
}

glm::vec3 PositionOf(const nlohmann::json& object) {
    return {object["position"][0].get<float>(), object["position"][1].get<float>(), object["position"][2].get<float>()};
}

// Level 1's hero stands on the floor at (1.2, -4.5); aiming up and to the right, it meets the
// right wall (its face at x = 2.5) and lands there. The first level's lesson holds control until
// its two taps have flown the hero up and back down where it stood.
constexpr const char* kFlightScript = R"(# Level 1: from the floor to the right wall
1.60 tap 540 1500
3.80 tap 540 1500
6.0 aim 1 1 0.4
)";

}  // namespace

TEST(HeroPlay, TheHeroFliesFromTheFloorOfLevelOneToAWallAndLandsThere) {
    ScriptedRun run(kFlightScript);
    ASSERT_TRUE(run.started);
    const nlohmann::json dump = run.Run(8);
    const nlohmann::json* hero = FindObject(dump["objects"], "Hero");
    ASSERT_NE(hero, nullptr);
    const glm::vec3 at = PositionOf(*hero);
    EXPECT_NEAR(at.x, 2.5f - 0.24f + 0.01f, 1e-3f) << "on the right wall";
    EXPECT_GT(at.y, -4.4f) << "off the floor";
    EXPECT_LT(at.y, -3.0f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
}

TEST(HeroPlay, AScreenshotWhileAimingShowsTheArrow) {
    // After the first level's lesson: two taps that fly the hero up and back down where it stood.
    ScriptedRun run("1.60 tap 540 1500\n3.80 tap 540 1500\n6.0 aim -1 2 0.6\n6.4 screenshot " +
                        (std::filesystem::current_path() / "hero-aiming.png").string() + "\n",
                    true);
    if (!run.started) GTEST_SKIP() << "no OpenGL offscreen renderer here (EGL with Mesa, or an X display, is needed)";
    const nlohmann::json dump = run.Run(6.45);
    const nlohmann::json* arrow = FindObject(dump["objects"], "DirectionArrow(Clone)");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE((*arrow)["active"].get<bool>()) << "aiming when the picture was taken";

    int w = 0, h = 0, n = 0;
    const std::string file = (std::filesystem::current_path() / "hero-aiming.png").string();
    stbi_uc* png = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr) << file;
    // The arrow's yellow where the arrow stands on the screen (the picture is the reference
    // screen scaled to its size, rows from the top).
    const glm::vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(PositionOf(*arrow));
    const int x = static_cast<int>(onScreen.x * w / 1080.0f);
    const int y = static_cast<int>((1920.0f - onScreen.y) * h / 1920.0f);
    ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << ", " << y;
    const stbi_uc* pixel = png + (static_cast<std::size_t>(y) * w + x) * 4;
    EXPECT_GT(pixel[0], 200);
    EXPECT_GT(pixel[1], 170);
    EXPECT_LT(pixel[2], 120) << "yellow at " << x << ", " << y;
    stbi_image_free(png);
}
