#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlayRun.h"
#include "characters/Hero.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "screens/HomePanel.h"
#include "support/LogCapture.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using Tarrowin::Characters::Hero;

// Pictures of the characters in play (written next to the test, for looking at). The game renders
// 540x960 pictures of its 1080x1920 screen; the level's backdrop is a plain dark blue.
namespace {

using Match = bool (*)(int, int, int);

bool HeroRed(int r, int g, int b) { return r > 150 && g < 60 && b < 80; }
bool HeroBlue(int r, int g, int b) { return r < 60 && g > 50 && g < 100 && b > 160; }
bool HeroColour(int r, int g, int b) { return HeroRed(r, g, b) || HeroBlue(r, g, b); }
bool Mustard(int r, int g, int b) { return r > 170 && g > 120 && b < 90; }  // the baton enemy's uniform
bool Skin(int r, int g, int b) { return r > 200 && g > 150 && g < 215 && b > 90 && b < 150; }
bool EnemyColour(int r, int g, int b) { return Mustard(r, g, b) || Skin(r, g, b); }
bool Dark(int r, int g, int b) { return r < 40 && g < 40 && b < 40; }  // the baton
// Anything of a figure: off the backdrop (26, 48, 79) and not the grey of floors and platforms.
bool Figure(int r, int g, int b) {
    const bool backdrop = std::abs(r - 26) + std::abs(g - 48) + std::abs(b - 79) < 60;
    const bool grey = std::max({r, g, b}) - std::min({r, g, b}) < 14 && r > 70;
    return !backdrop && !grey;
}

// A region of the picture, rows from the top.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    float CentreX() const { return (left + right) * 0.5f; }
    void Add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        ++count;
    }
    bool Overlaps(const Box& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
};

template <class Skip = bool (*)(int, int)>
Box Find(
    const playtest::Picture& p, Match match, Box within, Skip skip = [](int, int) { return false; }) {
    Box found;
    for (int y = std::max(within.top, 0); y <= std::min(within.bottom, p.height - 1); ++y)
        for (int x = std::max(within.left, 0); x <= std::min(within.right, p.width - 1); ++x) {
            const unsigned char* c = &p.pixels[(static_cast<std::size_t>(y) * p.width + x) * 4];
            if (match(c[0], c[1], c[2]) && !skip(x, y)) found.Add(x, y);
        }
    return found;
}
Box Rows(const playtest::Picture& p, int top, int bottom) { return {0, top, p.width - 1, bottom}; }

// A rectangle of the 1080x1920 screen (y up) in picture pixels, grown by `margin`.
Box OnPicture(const engine::Rect& r, const playtest::Picture& p, int margin) {
    const float scale = static_cast<float>(p.width) / 1080.0f;
    Box b;
    b.left = static_cast<int>(r.x * scale) - margin, b.right = static_cast<int>((r.x + r.width) * scale) + margin;
    b.top = p.height - static_cast<int>((r.y + r.height) * scale) - margin;
    b.bottom = p.height - static_cast<int>(r.y * scale) + margin;
    return b;
}

// The screen rectangles of the UI elements of type T below `root`.
template <class T> std::vector<engine::Rect> ScreenRects(const engine::Component& root) {
    std::vector<engine::Rect> rects;
    for (T* element : root.GetComponentsInChildren<T>())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&element->GetTransform())) rects.push_back(rect->ScreenRect());
    return rects;
}

// How many pairs of the rectangles share some area.
int Overlapping(const std::vector<engine::Rect>& rects) {
    int pairs = 0;
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const engine::Rect both = rects[i].Intersect(rects[j]);
            pairs += both.width * both.height > 0.0f;
        }
    return pairs;
}

// The hero's pixels that lie off the buttons. The check-in button's red dot pokes out of its
// corner, so a margin round each button is left out too.
Box HeroOffButtons(const playtest::Picture& p, const std::vector<Box>& buttons) {
    auto onAButton = [&](int x, int y) {
        return std::any_of(buttons.begin(), buttons.end(), [&](const Box& b) {
            return x >= b.left - 14 && x <= b.right + 14 && y >= b.top - 14 && y <= b.bottom + 14;
        });
    };
    return Find(p, HeroColour, Rows(p, 0, p.height - 1), onAButton);
}

std::filesystem::path Script(const std::string& name) { return std::filesystem::path(TARROWIN_PLAY_SCRIPTS) / name; }

playtest::Picture Shot(const char* file) {
    playtest::Picture p = playtest::ReadPicture(file);
    EXPECT_GT(p.width, 0) << file;
    return p;
}

}  // namespace

// Level2's hero beside its baton enemy: the hero all red and blue with a masked head, the enemy a
// head taller in mustard with a bare face; then the enemy's legs in two frames of its walk.
TEST(CharacterPictures, TheHeroAndTheEnemiesDifferAndEnemiesWalkOnMovingLegs) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    testsupport::Seed(data.Path(), {{"CurrentLevel", 1}, {"UnlockedMaxLevel", 1}});
    for (const char* f : {"hero_beside_enemy.png", "enemy_walk_a.png", "enemy_walk_b.png"}) std::filesystem::remove(f);
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("characters_screenshot.script"), 10.0);
    if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
    const playtest::Picture side = Shot("hero_beside_enemy.png");
    if (side.width == 0) return;
    const Box level = Rows(side, 0, side.height / 2);  // the home screen's buttons lie below
    const Box hero = Find(side, HeroColour, level);
    ASSERT_GT(hero.count, 600) << "the hero is drawn";
    EXPECT_GT(Find(side, HeroRed, hero).count, 200);
    EXPECT_GT(Find(side, HeroBlue, hero).count, 200);
    // The enemy beside it stands on the same floor.
    const Box band = Rows(side, hero.bottom - 2 * hero.Height(), hero.bottom + 2);
    const Box enemy = Find(side, EnemyColour, band);
    ASSERT_GT(enemy.count, 600) << "the enemy is drawn";
    EXPECT_FALSE(hero.Overlaps(enemy));
    EXPECT_LT(Find(side, EnemyColour, hero).count, 5) << "no enemy colour on the hero";
    EXPECT_LT(Find(side, HeroColour, enemy).count, 5) << "no hero colour on the enemy";
    EXPECT_GT(hero.bottom - enemy.top, hero.Height() * 5 / 4) << "the enemy stands a head taller";

    // Two frames 0.2 s apart of the enemy's walk, lined up on its torso: the legs below differ.
    auto legs = [&](const char* file) {
        const playtest::Picture p = Shot(file);
        std::set<std::pair<int, int>> pixels;
        if (p.width == 0) return pixels;
        const Box torso = Find(p, Mustard, band);
        const Box below{torso.left - 30, torso.bottom + 1, torso.right + 30, hero.bottom};
        for (int y = below.top; y <= below.bottom; ++y)
            for (int x = std::max(below.left, 0); x <= std::min(below.right, p.width - 1); ++x) {
                const unsigned char* c = &p.pixels[(static_cast<std::size_t>(y) * p.width + x) * 4];
                if (Figure(c[0], c[1], c[2])) pixels.insert({x - torso.left, y - torso.bottom});
            }
        return pixels;
    };
    const auto a = legs("enemy_walk_a.png"), b = legs("enemy_walk_b.png");
    EXPECT_GT(a.size(), 300u) << "legs are drawn";
    std::vector<std::pair<int, int>> differ;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(differ));
    EXPECT_GT(differ.size(), 150u) << "the legs moved between the frames";
}

// Level1 lost: the baton wound up above the enemy's head mid-swing, the hero thrown off by the
// blow as a ragdoll, and after a revive the hero standing whole with every part where it was built.
TEST(CharacterPictures, ABatonSwingThrowsTheHeroWhomARevivePutsBackWhole) {
    testsupport::LogCapture log;
    testsupport::TempDir data;
    for (const char* f : {"baton_mid_swing.png", "hero_thrown.png", "hero_revived.png"}) std::filesystem::remove(f);
    bool revived = false;
    int misplacedParts = -1;
    const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("ragdoll_screenshot.script"), 10.0, [&] {
        Hero* hero = Hero::Instance();
        if (revived || !hero || !hero->IsHit() || engine::Time::UnscaledTime() < 8.55f) return;
        revived = true;
        Tarrowin::Managers::LevelManager::Instance()->ReviveHeroInCurrentLevel();
        misplacedParts = 0;
        for (const auto& pose : hero->RagdollPartPoses().Poses())
            misplacedParts +=
                pose.transform->LocalPosition() != pose.localPosition || pose.transform->LocalRotation() != pose.localRotation;
    });
    if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
    ASSERT_TRUE(revived) << "the hero died";
    EXPECT_EQ(misplacedParts, 0);

    const playtest::Picture swing = Shot("baton_mid_swing.png");
    if (swing.width == 0) return;
    const Box level = Rows(swing, 200, 780);  // between the HUD's top row and its skill buttons
    const Box standing = Find(swing, HeroColour, level);
    ASSERT_GT(standing.count, 400);
    EXPECT_GT(standing.Height(), standing.Width() * 2) << "upright before the blow";
    // Above the enemy's helmet (some 0.8 units over its torso's lower edge; its raised sleeve is
    // mustard too, so the lower edge is the mark).
    const Box torso = Find(swing, Mustard, level);
    ASSERT_GT(torso.count, 300);
    const Box overhead{torso.left - 80, torso.bottom - 200, torso.right + 80, torso.bottom - 82};
    EXPECT_GT(Find(swing, Dark, overhead).count, 40) << "the baton is raised above the enemy's head";

    const playtest::Picture thrown = Shot("hero_thrown.png");
    const Box body = Find(thrown, HeroColour, level);
    ASSERT_GT(body.count, 300) << "the ragdoll is still in view";
    // The blow's push has a random part: the ragdoll tumbles over or is lifted off the floor.
    EXPECT_TRUE(body.Width() * 2 > body.Height() || body.bottom < standing.bottom - 10)
        << "flung off its feet: " << body.Width() << "x" << body.Height() << ", " << standing.bottom - body.bottom << " up";
    EXPECT_GT(body.CentreX(), standing.CentreX() + 20.0f) << "thrown toward +x";

    const playtest::Picture after = Shot("hero_revived.png");
    const Box whole = Find(after, HeroColour, level);
    ASSERT_GT(whole.count, 400);
    EXPECT_GE(whole.Height(), standing.Height() * 9 / 10) << "standing again";
    EXPECT_GT(Find(after, HeroRed, whole).count, 150);
    EXPECT_GT(Find(after, HeroBlue, whole).count, 150);
}

// The home screens of Level1, Level2 and Level5: the hero in full view, under no button, and no
// text of the screen over another.
TEST(CharacterPictures, TheHomeScreenLeavesTheHeroInView) {
    testsupport::LogCapture log;
    struct Case {
        int level;            // 0-based
        const char* picture;  // the first level starts by itself: its home screen shows only at first
        float at;             // when the script takes it
    };
    const Case cases[] = {{0, "home_hero_first.png", 0.45f}, {1, "home_hero.png", 1.4f}, {4, "home_hero.png", 1.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Level" + std::to_string(c.level + 1));
        testsupport::TempDir data;
        if (c.level > 0) testsupport::Seed(data.Path(), {{"CurrentLevel", c.level}, {"UnlockedMaxLevel", c.level}});
        std::filesystem::remove(c.picture);
        int overlappingTexts = -1;
        std::vector<engine::Rect> buttonRects;
        const playtest::PlayResult run = playtest::RunGame(data.Path(), Script("home_hero_screenshot.script"), 5.0, [&] {
            auto* home = Tarrowin::Panels::HomePanel::TryGet();
            if (!home || overlappingTexts >= 0 || engine::Time::UnscaledTime() < c.at) return;
            buttonRects = ScreenRects<engine::Button>(*home);
            overlappingTexts = Overlapping(ScreenRects<engine::Text>(*home));
        });
        if (!run.loaded) GTEST_SKIP() << "no offscreen OpenGL here";
        EXPECT_EQ(overlappingTexts, 0);
        ASSERT_GE(buttonRects.size(), 6u) << "the home screen's buttons are up";
        const playtest::Picture p = Shot(c.picture);
        if (p.width == 0) continue;
        std::vector<Box> onPicture;
        for (const engine::Rect& r : buttonRects) onPicture.push_back(OnPicture(r, p, 2));
        const Box hero = HeroOffButtons(p, onPicture);
        ASSERT_GT(hero.count, 600) << "the whole hero is in view";
        EXPECT_GT(Find(p, HeroRed, hero).count, 200);
        EXPECT_GT(Find(p, HeroBlue, hero).count, 200);
        for (const Box& b : onPicture) EXPECT_FALSE(hero.Overlaps(b)) << "a button covers the hero";
    }
}
