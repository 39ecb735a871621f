// Every level of the order, won by its checked-in script: each on its own from a save on it,
// all of them one after the other in one process from a fresh install, and the first frames in
// play of ten of them as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PlayRun.h"
#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelOrderConfig.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using GameState = Tarrowin::Managers::GameStateManager::GameState;

namespace {

std::filesystem::path WinScript(const std::string& level) {
    std::string lower = level;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / (lower + "_win.script");
}

// The prefab names of the game's level order, first to last.
std::vector<std::string> OrderNames() {
    std::vector<std::string> names;
    if (const auto config = playtest::LevelOrder())
        for (int index = 0; index < config->TotalLevels(); ++index) names.push_back(config->GetLevelBySequenceIndex(index)->prefabName);
    return names;
}

bool IsRescueLevel(int index) {
    const auto config = playtest::LevelOrder();
    return config && config->IsSpecialRescueLevel(index);
}

// The order in groups of ten, one test each, so that the groups run side by side.
constexpr int kGroupSize = 10;
constexpr int kMostGroups = 7;

}  // namespace

class LevelOrderWins : public ::testing::TestWithParam<int> {};

TEST_P(LevelOrderWins, EachLevelOfTheGroupIsWonByItsScriptFromASaveOnIt) {
    const std::vector<std::string> order = OrderNames();
    ASSERT_FALSE(order.empty());
    const int first = GetParam() * kGroupSize;
    if (first >= static_cast<int>(order.size())) GTEST_SKIP() << "the order has no level " << first + 1;
    testsupport::LogCapture log;
    for (int index = first; index < std::min<int>(first + kGroupSize, static_cast<int>(order.size())); ++index) {
        const std::string& name = order[static_cast<std::size_t>(index)];
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(WinScript(name))) << WinScript(name);
        testsupport::TempDir data;
        if (index > 0) testsupport::Seed(data.Path(), {{"CurrentLevel", index}, {"UnlockedMaxLevel", index}});
        const playtest::PlayResult run = playtest::RunGame(data.Path(), WinScript(name), 60.0);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(run.levelName, name);
        // A rescue is won by reaching the captive, whoever still stands.
        if (!IsRescueLevel(index)) {
            EXPECT_EQ(run.enemiesLeft, 0);
        }
        EXPECT_EQ(run.state, GameState::Victory);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, LevelOrderWins, ::testing::Range(0, kMostGroups),
                         [](const auto& group) { return "Levels" + std::to_string(group.param * kGroupSize + 1) + "On"; });

// A new player's whole game from a fresh data folder, in one process: the first level starts by
// itself; each later one is the level the win before saved as current, started from the home
// screen, to the last level of the order, whose win goes on into endless mode.
TEST(LevelOrderPlay, AFreshInstallPlaysTheWholeOrderToItsLastLevelInOneRun) {
    const std::vector<std::string> order = OrderNames();
    ASSERT_FALSE(order.empty());
    testsupport::LogCapture log;
    testsupport::TempDir data;
    testsupport::TempDir scripts;
    for (std::size_t index = 0; index < order.size(); ++index) {
        const std::string& name = order[index];
        SCOPED_TRACE(name);
        std::filesystem::path script = WinScript(name);
        // The climb's unlock notice opens once over the home screen; the player closes it first.
        if (playtest::SavedInt(data.Path(), "VerticalModeUnlocked") == 1 &&
            playtest::SavedInt(data.Path(), "VerticalUnlockPanel_Shown") != 1) {
            script = scripts.Path() / script.filename();
            std::ofstream(script) << "1.00 press Card/CloseButton\n"
                                  << std::ifstream(WinScript(name)).rdbuf();
        }
        const playtest::PlayResult run = playtest::RunGame(data.Path(), script, 60.0);
        ASSERT_TRUE(run.loaded);
        ASSERT_EQ(run.levelName, name) << "the saved progress leads to the next level of the order";
        ASSERT_EQ(run.state, GameState::Victory);
        if (index + 1 < order.size()) {
            ASSERT_EQ(playtest::SavedInt(data.Path(), "CurrentLevel"), static_cast<int>(index + 1));
        }
    }
    EXPECT_EQ(playtest::SavedInt(data.Path(), "EndlessMode"), 1) << "the last win goes on into endless mode";
}

namespace {

struct Frame {
    glm::vec2 min{1e9f}, max{-1e9f};
    void Add(glm::vec3 screen) {
        min = glm::min(min, glm::vec2(screen));
        max = glm::max(max, glm::vec2(screen));
    }
    bool Inside() const { return min.x >= 0 && min.y >= 0 && max.x <= engine::Screen::Width() && max.y <= engine::Screen::Height(); }
    bool Outside() const { return max.x < 0 || max.y < 0 || min.x > engine::Screen::Width() || min.y > engine::Screen::Height(); }
};

// Where a character shows on the screen: the box round its collider (a flier's ball, a walker's
// capsule from its feet to its head, a boss's block).
Frame OnScreen(const engine::Camera& camera, const engine::GameObject& character) {
    glm::vec3 centre{0.0f}, half{0.25f, 0.3f, 0.0f};
    if (auto* sphere = character.GetComponent<engine::SphereCollider>()) {
        centre = sphere->Center();
        half = glm::vec3(sphere->Radius());
    } else if (auto* capsule = character.GetComponent<engine::CapsuleCollider>()) {
        centre = capsule->Center();
        half = {capsule->Radius(), capsule->Height() / 2, 0.0f};
    } else if (auto* box = character.GetComponent<engine::BoxCollider>()) {
        centre = box->Center();
        half = box->Size() / 2.0f;
    }
    const glm::vec3 at = character.GetTransform().Position() + centre;
    Frame f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) f.Add(camera.WorldToScreenPoint(at + glm::vec3(sx * half.x, sy * half.y, 0.0f)));
    return f;
}

}  // namespace

// The first frame a player gets to play: in every level the hero in it and no enemy cut by its
// edges (an enemy shows whole or comes into view as the hero climbs); for ten levels spread over
// the order a picture, written next to the test for looking at, of something: no single colour
// over a quarter of it.
TEST(LevelOrderPlay, TheFirstFrameInPlayShowsTheHeroAndWholeEnemies) {
    const std::vector<std::string> order = OrderNames();
    ASSERT_GE(order.size(), 10u);
    testsupport::LogCapture log;
    std::set<std::size_t> pictured;
    for (std::size_t k = 0; k < 10; ++k) pictured.insert(k * (order.size() - 1) / 9);
    for (std::size_t index = 0; index < order.size(); ++index) {
        const bool shoot = pictured.count(index) > 0;
        const std::string& name = order[index];
        SCOPED_TRACE(name);
        testsupport::TempDir data;
        if (index > 0) testsupport::Seed(data.Path(), {{"CurrentLevel", static_cast<int>(index)}, {"UnlockedMaxLevel", static_cast<int>(index)}});
        const std::string png = "first_frame_" + name + ".png";
        std::filesystem::remove(png);
        // Play is handed over once the home screen has gone and the camera has glided to the hero.
        const double at = index == 0 ? 2.0 : 2.4;
        const std::filesystem::path script = data.Path() / "shot.script";
        std::ofstream(script) << (index == 0 ? "" : "1.50 press StartGameButton\n")
                              << (shoot ? std::to_string(at) + " screenshot " + png + "\n" : "") << at + 0.1 << " quit\n";
        bool heroInside = false, measured = false;
        std::vector<std::string> cut;
        const playtest::PlayResult run = playtest::RunGame(data.Path(), script, 10.0, [&] {
            if (measured || engine::Time::UnscaledTimeAsDouble() < at) return;
            measured = true;
            const engine::Camera* camera = engine::Camera::Main();
            auto* hero = Tarrowin::Characters::Hero::Instance();
            auto* levels = Tarrowin::Managers::LevelManager::TryGet();
            if (!camera || !hero || !levels || !levels->CurrentLevel()) return;
            heroInside = OnScreen(*camera, hero->GetGameObject()).Inside();
            for (auto* enemy : levels->CurrentLevel()->GetComponentsInChildren<Tarrowin::Characters::Enemies::EnemyBase>(true)) {
                const Frame f = OnScreen(*camera, enemy->GetGameObject());
                if (!f.Inside() && !f.Outside()) cut.push_back(enemy->GetGameObject().Name());
            }
        });
        if (!run.loaded && shoot) GTEST_SKIP() << "no offscreen OpenGL here: " << (log.entries.empty() ? "" : log.entries.back().second);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(run.levelName, name);
        EXPECT_TRUE(measured);
        EXPECT_TRUE(heroInside);
        EXPECT_TRUE(cut.empty()) << "cut by the frame's edge: " << (cut.empty() ? "" : cut.front());
        if (!shoot) continue;
        const playtest::Picture picture = playtest::ReadPicture(png);
        ASSERT_GT(picture.width, 0) << png;
        std::map<unsigned, int> colours;
        int most = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
            const unsigned rgb = picture.pixels[i] << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2];
            most = std::max(most, ++colours[rgb]);
        }
        EXPECT_LE(most * 4, picture.width * picture.height) << "one colour covers over a quarter of " << png;
    }
}
