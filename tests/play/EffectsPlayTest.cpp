#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "PlayRun.h"
#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "weapons/SpiderWeb.h"

namespace {

// The first level opens with its lesson: two taps fly the hero up and back down where it stood.
const std::string kLesson = "1.60 tap 540 1500\n3.80 tap 540 1500\n";

// Where a world point lands in a picture of the reference screen (1080 x 1920) scaled to its size.
glm::ivec2 InPicture(const playtest::Picture& picture, glm::vec2 screen) {
    return {static_cast<int>(screen.x * picture.width / 1080.0f), static_cast<int>((1920.0f - screen.y) * picture.height / 1920.0f)};
}

glm::vec2 OnScreen(const glm::vec3& world) { return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world)); }

// Pixels within `radius` of `at` matching a colour test.
template <class F> int CountNear(const playtest::Picture& picture, glm::ivec2 at, int radius, F&& match) {
    int n = 0;
    for (int y = std::max(0, at.y - radius); y <= std::min(picture.height - 1, at.y + radius); ++y)
        for (int x = std::max(0, at.x - radius); x <= std::min(picture.width - 1, at.x + radius); ++x) {
            const unsigned char* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            n += match(p[0], p[1], p[2]) ? 1 : 0;
        }
    return n;
}

bool WebWhite(int r, int g, int b) { return r > 200 && g > 210 && b > 220; }
bool WordYellow(int r, int g, int b) { return r > 230 && g > 190 && b < 100; }
bool FlashBright(int r, int g, int b) { return r > 235 && g > 225 && b > 180; }
// The hero's red seen through, over the dark blue room.
bool GhostRed(int r, int g, int b) { return r > 70 && r > g + 30 && r > b; }

// A frame of the run as the screen showed it.
struct Frame {
    double time = 0.0;
    std::vector<glm::vec2> web;  // the drawn web line's points on the screen
    glm::vec3 webEnd{0.0f};
    bool struck = false;
    glm::vec2 chest{0.0f};
};

struct EffectsRun {
    bool loaded = false;
    std::vector<Frame> frames;
    playtest::Picture shot;
};

// Level 1 played by `commands`, ending with a picture named `name` next to the test.
EffectsRun Play(const std::string& commands, const std::string& name) {
    const auto picture = std::filesystem::current_path() / name;
    std::filesystem::remove(picture);
    testsupport::TempDir data;
    const auto script = data.Path() / "effects.script";
    std::ofstream(script) << commands << "screenshot " << picture.string() << "\n";
    std::vector<Frame> frames;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), script, 7.0, [&] {
        Frame frame;
        frame.time = engine::Time::UnscaledTimeAsDouble();
        for (auto* web : engine::Scene::Active()->FindObjectsOfType<Tarrowin::Weapons::SpiderWeb>()) {
            auto* line = web->GetComponent<engine::LineRenderer>();
            if (!line || !line->Enabled()) continue;
            for (const glm::vec3& p : line->Positions()) frame.web.push_back(OnScreen(p));
            frame.webEnd = web->EndPoint();
        }
        for (auto* enemy : engine::Scene::Active()->FindObjectsOfType<Tarrowin::Characters::Enemies::EnemyBase>())
            if (enemy->IsHit()) {
                frame.struck = true;
                frame.chest = OnScreen(enemy->GetChestTransform()->Position());
            }
        frames.push_back(std::move(frame));
    });
    return {run.loaded, std::move(frames), run.loaded ? playtest::ReadPicture(picture) : playtest::Picture{}};
}

}  // namespace

// Level 1: from the floor, up and to the left, onto the underside of the platform.
TEST(EffectsPlay, MidFlightTheWebLineRunsFromTheHerosHandToTheWall) {
    testsupport::LogCapture log;
    const EffectsRun run = Play(kLesson + "6.0 aim -0.4 1 0.3\n6.36 ", "web_in_flight.png");
    if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
    const playtest::Picture& shot = run.shot;
    ASSERT_GT(shot.width, 0);
    // The frames about the moment of the picture: on one of them the line is where it was drawn.
    bool seen = false;
    for (const Frame& frame : run.frames) {
        if (std::abs(frame.time - 6.36) > 0.04 || frame.web.size() < 11) continue;
        const glm::vec2 hand = frame.web.front(), wall = frame.web.back(), middle = frame.web[frame.web.size() / 2];
        const bool drawn = CountNear(shot, InPicture(shot, middle), 4, WebWhite) > 0 &&
                           CountNear(shot, InPicture(shot, wall), 4, WebWhite) > 0 &&
                           CountNear(shot, InPicture(shot, hand), 12, WebWhite) > 0;
        seen = seen || (drawn && glm::distance(hand, wall) > 300.0f);
    }
    EXPECT_TRUE(seen) << "a white web line from the hand to the wall in web_in_flight.png";
    EXPECT_LT(CountNear(shot, {shot.width / 2, shot.height * 3 / 4}, 40, WebWhite), 5) << "and no white elsewhere";
}

// Level 1: along the floor through the baton enemy.
TEST(EffectsPlay, JustAfterAStrikeABurstAndAWordPopWhereItLanded) {
    testsupport::LogCapture log;
    const EffectsRun run = Play(kLesson + "6.0 aim -294.4 57.6\n6.40 ", "strike_effects.png");
    if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
    const playtest::Picture& shot = run.shot;
    ASSERT_GT(shot.width, 0);
    const Frame* at = nullptr;
    for (const Frame& frame : run.frames)
        if (!at && frame.time >= 6.40 - 1e-6) at = &frame;
    ASSERT_NE(at, nullptr);
    ASSERT_TRUE(at->struck) << "the enemy was struck before the picture";
    const glm::ivec2 chest = InPicture(shot, at->chest);
    const int unit = shot.width / 5;  // the level is five units across
    const glm::ivec2 word = chest - glm::ivec2(0, unit / 2);
    EXPECT_GT(CountNear(shot, chest, unit / 2, FlashBright), 200) << "the burst's flash at the chest";
    EXPECT_GT(CountNear(shot, word, unit / 2, WordYellow), 600) << "a word half a unit above it";
}

// Level 1's flight up to the platform with the speed skill's afterimages on.
TEST(EffectsPlay, WithTheSpeedEffectFadingCopiesOfTheHeroTrailItsFlight) {
    testsupport::LogCapture log;
    const auto picture = std::filesystem::current_path() / "speed_afterimages.png";
    std::filesystem::remove(picture);
    testsupport::TempDir data;
    std::ofstream(data.Path() / "speed.script") << kLesson << "6.0 aim -0.4 1 0.3\n6.50 screenshot " << picture.string() << "\n";
    std::vector<std::pair<double, glm::vec2>> copies;  // each live copy's place on the screen, by time
    const playtest::PlayResult run = playtest::RunGame(data.Path(), data.Path() / "speed.script", 6.6, [&] {
        Tarrowin::Characters::Hero* hero = Tarrowin::Characters::Hero::Instance();
        if (!hero) return;
        hero->SetSpeedAfterimageActive(true);
        for (const auto* copy : engine::Scene::Active()->FindObjectsOfType<engine::MeshRenderer>())
            if (copy->GetGameObject().Name() == "GhostAfterimage")
                copies.emplace_back(engine::Time::UnscaledTimeAsDouble(), OnScreen(copy->GetTransform().Position()));
    });
    if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
    const playtest::Picture shot = playtest::ReadPicture(picture);
    ASSERT_GT(shot.width, 0);
    int seen = 0;
    for (const auto& [time, at] : copies)
        if (std::abs(time - 6.50) < 1e-3 && CountNear(shot, InPicture(shot, at + glm::vec2(0, 60)), 6, GhostRed) > 10) ++seen;
    EXPECT_GE(seen, 1) << "see-through red copies behind the hero in speed_afterimages.png";
}
