// The authoring check over every level of the order: what a level author gets wrong without
// noticing in a quick play. Each finding names the level and the objects, so a failing run reads
// as a to-do list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "GameTypes.h"
#include "blocks/EnemySpawnPoint.h"
#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/LevelOrderConfig.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A collider's outline on the play plane: a rectangle, turned about z.
struct Outline {
    std::string name;
    glm::vec2 centre{0.0f};
    // Unit vectors at right angles, with half measured along them. Penetration(), Inside() and
    // Enter() project onto these axes and give wrong distances if they are not normalised.
    glm::vec2 axis[2] = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    glm::vec2 half{0.0f};

    // Growing a target by the hero's radius lets a thin ray stand for the flight of a whole body.
    // Corners stay square, so near a corner this reaches slightly further than a round body would.
    Outline Grown(float by) const {
        Outline grown = *this;
        grown.half += glm::vec2(by);
        return grown;
    }
};

// Touching faces are how levels are built; anything deeper than this is an overlap.
constexpr float kOverlapTolerance = 0.01f;
// The hero's body, its centre above its feet and how far off a surface it lands (the hero's own
// figures), and the shortest flight it takes.
constexpr float kHeroRadius = 0.18f;
// Larger than the radius, so a perch lies clear of the face it belongs to. It is also below the
// shortest flight, so a flight straight back into that face is skipped.
constexpr float kLandingClearance = 0.24f;
constexpr float kShortestFlight = 0.5f;
constexpr float kFlightReach = 50.0f;
// What an enemy spawn point puts there: an ordinary enemy's body from its feet.
constexpr glm::vec2 kSpawnedEnemyHalf{0.22f, 0.53f};
// One aim per degree.
constexpr int kAimSteps = 360;
// Bounds the search. Once this many perches are known no more are added, but those already listed
// are still flown from.
constexpr int kMostPerches = 800;
constexpr float kPerchGrid = 0.05f;

// Builds the path from the parents but leaves out the topmost one: an object Left under Walls
// under the level's root becomes "Walls/Left". The root itself gives its own name.
std::string NameOf(const engine::Transform& t) {
    std::string path = t.GetGameObject().Name();
    for (const engine::Transform* p = t.Parent(); p && p->Parent(); p = p->Parent()) path = p->GetGameObject().Name() + "/" + path;
    return path;
}

// The two of a box's three world axes that show most on the play plane.
Outline OutlineOf(const engine::Transform& t, glm::vec3 localCentre, glm::vec3 localHalf, std::string name) {
    const glm::mat4& m = t.LocalToWorldMatrix();
    const glm::vec3 c = m * glm::vec4(localCentre, 1.0f);
    glm::vec2 axes[3];
    for (int i = 0; i < 3; ++i) {
        // The fourth component stays 0, so the matrix turns and scales this half axis without
        // moving it.
        glm::vec4 e(0.0f);
        e[i] = localHalf[i];
        axes[i] = glm::vec2(m * e);
    }
    // Longest on the plane first. An unturned box of half size (2, 0.25, 1) keeps x and y, as its
    // z axis projects to length 0; turned a quarter about y, it keeps z and y instead.
    std::sort(std::begin(axes), std::end(axes), [](glm::vec2 a, glm::vec2 b) { return glm::length(a) > glm::length(b); });
    Outline o;
    o.name = std::move(name);
    o.centre = glm::vec2(c);
    for (int i = 0; i < 2; ++i) {
        o.half[i] = glm::length(axes[i]);
        // An axis without visible length cannot be normalised; a fixed unit vector takes its place
        // and avoids a division by zero.
        o.axis[i] = o.half[i] > 1e-6f ? axes[i] / o.half[i] : glm::vec2(i == 0, i == 1);
    }
    return o;
}

// Takes the first collider found, in the order box, capsule, sphere, and returns nothing if there
// is none. Round shapes are measured by their bounding box, so their corners count as solid.
std::optional<Outline> ColliderOutline(const engine::Transform& t, const std::string& name) {
    const engine::GameObject& go = t.GetGameObject();
    if (auto* box = go.GetComponent<engine::BoxCollider>()) return OutlineOf(t, box->Center(), box->Size() * 0.5f, name);
    if (auto* capsule = go.GetComponent<engine::CapsuleCollider>()) {
        const float r = capsule->Radius();
        // Treated as standing along local y. A height below twice the radius still gives the
        // radius: 0.3 high with radius 0.22 has a half height of 0.22, not 0.15.
        return OutlineOf(t, capsule->Center(), {r, std::max(capsule->Height() * 0.5f, r), r}, name);
    }
    if (auto* sphere = go.GetComponent<engine::SphereCollider>()) {
        const float r = sphere->Radius();
        return OutlineOf(t, sphere->Center(), glm::vec3(r), name);
    }
    return std::nullopt;
}

// How deep two outlines overlap along the axis where they overlap least; 0 or less when apart.
float Penetration(const Outline& a, const Outline& b) {
    // Separating axes: two rectangles are apart exactly if some axis of either one shows a gap, so
    // the smallest overlap over all four decides. A wall at x -2.65 with half width 0.15 and a
    // ledge at -2.2 with 0.6 overlap by 0.75 - 0.45 = 0.3 in x.
    float least = 1e9f;
    const glm::vec2 d = b.centre - a.centre;
    for (const Outline* o : {&a, &b})
        for (glm::vec2 n : o->axis) {
            // Half the length of the outline's shadow on the axis n.
            const auto reach = [n](const Outline& s) {
                return s.half.x * std::abs(glm::dot(s.axis[0], n)) + s.half.y * std::abs(glm::dot(s.axis[1], n));
            };
            least = std::min(least, reach(a) + reach(b) - std::abs(glm::dot(d, n)));
        }
    return least;
}

// Strict comparison: a point exactly on a face is not inside.
bool Inside(const Outline& o, glm::vec2 p) {
    const glm::vec2 d = p - o.centre;
    return std::abs(glm::dot(d, o.axis[0])) < o.half.x && std::abs(glm::dot(d, o.axis[1])) < o.half.y;
}

struct Hit {
    float distance;
    glm::vec2 normal;
};

// Where a ray from outside first enters the outline.
std::optional<Hit> Enter(const Outline& o, glm::vec2 from, glm::vec2 dir) {
    // Narrows the ray to the stretch lying between both pairs of faces: the latest entry and the
    // earliest exit. From (1.2, -4.2) straight down to a floor centred at y -4.75 with half height
    // 0.25, the y faces give 0.3 and 0.8, so the hit is at 0.3 with the normal pointing up. The
    // direction must have unit length for these to be distances.
    float tIn = -1e9f, tOut = 1e9f;
    glm::vec2 normal{0.0f};
    const glm::vec2 d = from - o.centre;
    for (int i = 0; i < 2; ++i) {
        const float p = glm::dot(d, o.axis[i]);
        const float v = glm::dot(dir, o.axis[i]);
        // Parallel to this pair of faces: the ray either misses altogether or is not limited by
        // them, and dividing by v would be useless.
        if (std::abs(v) < 1e-9f) {
            if (std::abs(p) > o.half[i]) return std::nullopt;
            continue;
        }
        float t0 = (-o.half[i] - p) / v, t1 = (o.half[i] - p) / v;
        const glm::vec2 n = v > 0.0f ? -o.axis[i] : o.axis[i];
        if (t0 > t1) std::swap(t0, t1);
        // The face crossed last on the way in is the one actually hit, so its normal is kept.
        if (t0 > tIn) {
            tIn = t0;
            normal = n;
        }
        tOut = std::min(tOut, t1);
    }
    // A negative entry means that the ray starts inside or that the outline lies behind it.
    // Neither counts as a hit, so callers who care about a start inside ask Inside() as well.
    if (tIn > tOut || tIn < 0.0f) return std::nullopt;
    return Hit{tIn, normal};
}

std::optional<Hit> FirstHit(const std::vector<Outline>& walls, glm::vec2 from, glm::vec2 dir) {
    std::optional<Hit> best;
    for (const Outline& w : walls)
        if (auto h = Enter(w, from, dir); h && (!best || h->distance < best->distance)) best = h;
    return best;
}

// Checks the object and its parents below the root. The root's own active flag is not looked at.
bool ActiveUpTo(const engine::Transform& t, const engine::Transform& root) {
    for (const engine::Transform* p = &t; p && p != &root; p = p->Parent())
        if (!p->GetGameObject().ActiveSelf()) return false;
    return true;
}

// Starts with the object itself, then climbs to the top of the tree.
template <class T> bool HasAbove(const engine::Transform& t) {
    for (const engine::Transform* p = &t; p; p = p->Parent())
        if (p->GetGameObject().GetComponent<T>()) return true;
    return false;
}

struct LevelLayout {
    std::vector<Outline> walls;
    std::vector<Outline> enemies;
    std::vector<Outline> enemySpawns;
    std::optional<Outline> hero;
};

// Walks the tree with an explicit stack and sorts active objects into the layout by their
// components. Enemies and heroes are taken before the wall check, so their own colliders do not
// end up as walls.
LevelLayout Survey(const engine::Transform& root, int wallLayer) {
    LevelLayout layout;
    std::vector<const engine::Transform*> open{&root};
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        // Children are pushed even below an inactive object; ActiveUpTo() then rejects each of
        // them through its parent.
        for (const engine::Transform* c : t->Children()) open.push_back(c);
        if (!ActiveUpTo(*t, root)) continue;
        const engine::GameObject& go = t->GetGameObject();
        if (go.GetComponent<Tarrowin::Characters::Enemies::EnemyBase>()) {
            // An enemy without a supported collider is left out, so no later check covers it.
            if (auto o = ColliderOutline(*t, NameOf(*t))) layout.enemies.push_back(*o);
            continue;
        }
        if (go.GetComponent<Tarrowin::Characters::Hero>()) {
            layout.hero = ColliderOutline(*t, NameOf(*t));
            continue;
        }
        if (go.GetComponent<Tarrowin::Blocks::EnemySpawnPoint>()) {
            const glm::vec3 feet = t->Position();
            Outline o;
            o.name = NameOf(*t);
            // The spawn point marks the feet, so the centre lies half a body higher: feet at y 0
            // give a centre at 0.53. There is no continue here, because the same object may also
            // carry a wall.
            o.centre = glm::vec2(feet.x, feet.y + kSpawnedEnemyHalf.y);
            o.half = kSpawnedEnemyHalf;
            layout.enemySpawns.push_back(o);
        }
        // Parts hanging below an enemy are no walls, even on the wall layer, as they would then
        // overlap their owner. Triggers and shapes other than boxes are not counted either.
        if (go.Layer() != wallLayer || HasAbove<Tarrowin::Characters::Enemies::EnemyBase>(*t)) continue;
        auto* box = go.GetComponent<engine::BoxCollider>();
        if (box && !box->IsTrigger()) layout.walls.push_back(OutlineOf(*t, box->Center(), box->Size() * 0.5f, NameOf(*t)));
    }
    return layout;
}

// Every enemy some flight of the hero passes through, flying from where it stands to every
// surface it can reach by flights before.
std::vector<bool> ReachedEnemies(const LevelLayout& layout) {
    // Without a hero this stays all false, so Findings() lists every enemy as unreachable next to
    // "no hero".
    std::vector<bool> reached(layout.enemies.size(), false);
    if (!layout.hero) return reached;
    std::vector<Outline> targets;
    for (const Outline& e : layout.enemies) targets.push_back(e.Grown(kHeroRadius));
    std::vector<glm::vec2> perches{layout.hero->centre};
    std::set<std::pair<int, int>> seen;
    // A breadth-first search whose list grows while it is read. That is why it runs by index and
    // copies the perch: push_back may move the elements.
    for (std::size_t next = 0; next < perches.size(); ++next) {
        const glm::vec2 from = perches[next];
        for (int step = 0; step < kAimSteps; ++step) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(step) / kAimSteps;
            const glm::vec2 dir{std::cos(angle), std::sin(angle)};
            const auto hit = FirstHit(layout.walls, from, dir);
            const float length = hit ? hit->distance : kFlightReach;
            if (length < kShortestFlight) continue;
            // An enemy counts if the flight enters its grown outline no later than it meets the
            // wall, or if it starts inside that outline, which Enter() does not report.
            for (std::size_t i = 0; i < targets.size(); ++i)
                if (!reached[i])
                    if (auto h = Enter(targets[i], from, dir); (h && h->distance <= length) || Inside(targets[i], from)) reached[i] = true;
            if (!hit || perches.size() >= static_cast<std::size_t>(kMostPerches)) continue;
            // The landing point is pushed off the surface along its normal. Straight up from y
            // -4.2 to a ceiling at 4.5 is a flight of 8.7 and gives a perch at 4.26.
            const glm::vec2 landing = from + dir * hit->distance + hit->normal * kLandingClearance;
            // Near a corner the pushed point may lie in a neighbouring wall; such a landing is
            // dropped.
            const bool fits = std::none_of(layout.walls.begin(), layout.walls.end(), [&](const Outline& w) { return Inside(w, landing); });
            // Landings in the same 0.05 cell count as one perch, so a height of 4.26 falls into
            // cell 85. Without this, near-identical points would soon use up the limit.
            const std::pair<int, int> key{static_cast<int>(std::lround(landing.x / kPerchGrid)), static_cast<int>(std::lround(landing.y / kPerchGrid))};
            if (fits && seen.insert(key).second) perches.push_back(landing);
        }
    }
    return reached;
}

// The order of the checks and of the names in a pair is fixed by the layout, and the tests compare
// these texts exactly. Within a pair, the object listed earlier comes first.
std::vector<std::string> Findings(const LevelLayout& layout) {
    std::vector<std::string> found;
    const auto overlaps = [](const Outline& a, const Outline& b) { return Penetration(a, b) > kOverlapTolerance; };
    for (std::size_t i = 0; i < layout.walls.size(); ++i)
        for (std::size_t j = i + 1; j < layout.walls.size(); ++j)
            if (overlaps(layout.walls[i], layout.walls[j]))
                found.push_back("colliders overlap: " + layout.walls[i].name + " and " + layout.walls[j].name);
    for (std::size_t i = 0; i < layout.enemies.size(); ++i)
        for (std::size_t j = i + 1; j < layout.enemies.size(); ++j)
            if (overlaps(layout.enemies[i], layout.enemies[j]))
                found.push_back("colliders overlap: " + layout.enemies[i].name + " and " + layout.enemies[j].name);
    for (const Outline& e : layout.enemies)
        for (const Outline& w : layout.walls)
            if (overlaps(e, w)) found.push_back("enemy inside a wall: " + e.name + " in " + w.name);
    // The hero's start is checked like a spawn point, on a copy, so the layout stays unchanged.
    std::vector<Outline> spawns = layout.enemySpawns;
    if (layout.hero) spawns.push_back(*layout.hero);
    else found.push_back("no hero");
    for (const Outline& s : spawns)
        for (const Outline& w : layout.walls)
            if (overlaps(s, w)) found.push_back("spawn inside geometry: " + s.name + " in " + w.name);
    const std::vector<bool> reached = ReachedEnemies(layout);
    for (std::size_t i = 0; i < reached.size(); ++i)
        if (!reached[i]) found.push_back("unreachable enemy: no flight from any surface passes " + layout.enemies[i].name);
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

class LevelAuthoring : public ::testing::Test {
protected:
    LevelAuthoring() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
    }
    // Runs before the members are destroyed, so the loaded resources are dropped while the
    // application still exists.
    ~LevelAuthoring() override { engine::Resources::Clear(); }

    // A level made of the given walls, enemies and hero, as an author would lay it out.
    static LevelLayout Room() {
        LevelLayout room;
        const auto box = [](std::string name, glm::vec2 c, glm::vec2 half) {
            Outline o;
            o.name = std::move(name);
            o.centre = c;
            o.half = half;
            return o;
        };
        // The free space runs from -2.5 to 2.5 in x and from -4.5 to 4.5 in y. Floor and walls
        // share faces, an overlap of 0 that the tolerance lets pass, and the enemy's feet are at
        // -3.97 - 0.53 = -4.5, right on the floor.
        room.walls = {box("Floor", {0, -4.75f}, {2.5f, 0.25f}), box("Ceiling", {0, 4.75f}, {2.5f, 0.25f}),
                      box("WallLeft", {-2.65f, 0}, {0.15f, 5}), box("WallRight", {2.65f, 0}, {0.15f, 5})};
        room.hero = box("Hero", {1.2f, -4.2f}, {0.18f, 0.24f});
        room.enemies = {box("Baton", {-1, -3.97f}, {0.22f, 0.53f})};
        return room;
    }

    // Member order matters: the log listens before the application is built, and the folder
    // outlives the application that uses it.
    testsupport::LogCapture log;
    testsupport::TempDir data;
    engine::Application app{engine::Application::Options{data.Path(), true}};
};

}  // namespace

TEST_F(LevelAuthoring, EveryLevelOfTheOrderPassesTheCheck) {
    auto order = engine::Resources::Load<Tarrowin::Managers::LevelOrderConfig>("configs/LevelOrderConfig");
    ASSERT_TRUE(order);
    const int wall = engine::Layers::NameToLayer("Wall");
    // Survey() picks walls by this number, so a layer that is not known has to stop the test
    // before any level is measured.
    ASSERT_GE(wall, 0);
    for (const auto& info : order->RuntimeSequence()) {
        auto level = engine::Resources::Load<engine::Template>(order->GetLevelPrefabPath(info));
        ASSERT_TRUE(level) << info.prefabName;
        const LevelLayout layout = Survey(level->Root().GetTransform(), wall);
        // A coin level is won by collecting until time runs out; every other level by its enemies.
        if (!info.isCoinCollectLevel) {
            // Only placed enemies count here; spawn points are kept in a list of their own.
            EXPECT_FALSE(layout.enemies.empty()) << info.prefabName;
        }
        const std::vector<std::string> found = Findings(layout);
        EXPECT_TRUE(found.empty()) << info.prefabName << ":" << Joined(found);
    }
}

// Each mistake, made once in an otherwise sound room, is the one finding.
TEST_F(LevelAuthoring, EachMistakeIsReportedByName) {
    // The room itself must give no findings, or the cases below could not expect exactly one.
    EXPECT_EQ(Findings(Room()), std::vector<std::string>{});

    struct Case {
        const char* what;
        void (*spoil)(LevelLayout&);
        const char* finding;
    };
    // The ledge reaches 0.3 into the left wall, and the lowered enemy's feet are at -4.83, 0.33
    // below the floor's top. The pillar stands on the floor without overlapping it. Rays starting
    // in the pillar ignore it, so the hero still reaches the enemy and no second finding appears.
    const Case cases[] = {
        {"a platform sunk into the side wall",
         [](LevelLayout& l) { l.walls.push_back({"Ledge", {-2.2f, 0.0f}, {{1, 0}, {0, 1}}, {0.6f, 0.15f}}); },
         "colliders overlap: WallLeft and Ledge"},
        {"an enemy standing in the floor",
         [](LevelLayout& l) { l.enemies[0].centre.y = -4.3f; },
         "enemy inside a wall: Baton in Floor"},
        {"the hero spawned in a pillar",
         [](LevelLayout& l) { l.walls.push_back({"Pillar", {1.2f, -3.5f}, {{1, 0}, {0, 1}}, {0.3f, 1.0f}}); },
         "spawn inside geometry: Hero in Pillar"},
        {"an enemy sealed in a box of walls",
         [](LevelLayout& l) {
             // The four walls meet without overlapping and leave x -1.6 to -0.4 and y 1.1 to 2.9
             // free. The enemy grown by the hero's radius spans -1.4 to -0.6 and 1.29 to 2.71, so
             // it stays within, and a flight ending on the outside cannot touch it.
             l.enemies[0].centre = {-1.0f, 2.0f};
             l.walls.push_back({"BoxTop", {-1.0f, 3.0f}, {{1, 0}, {0, 1}}, {0.8f, 0.1f}});
             l.walls.push_back({"BoxBottom", {-1.0f, 1.0f}, {{1, 0}, {0, 1}}, {0.8f, 0.1f}});
             l.walls.push_back({"BoxLeft", {-1.7f, 2.0f}, {{1, 0}, {0, 1}}, {0.1f, 0.9f}});
             l.walls.push_back({"BoxRight", {-0.3f, 2.0f}, {{1, 0}, {0, 1}}, {0.1f, 0.9f}});
         },
         "unreachable enemy: no flight from any surface passes Baton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelLayout room = Room();
        c.spoil(room);
        EXPECT_EQ(Findings(room), std::vector<std::string>{c.finding});
    }
}

// An enemy only a flight from a ledge can reach counts as reached: the hero gets to the ledge first.
TEST_F(LevelAuthoring, AnEnemyReachedOnlyFromAnotherSurfaceIsReachable) {
    LevelLayout room = Room();
    // A shelf over the hero: from the floor the enemy above it is hidden; from the shelf's top it is not.
    room.walls.push_back({"Shelf", {0.0f, 0.0f}, {{1, 0}, {0, 1}}, {2.2f, 0.15f}});
    // The enemy's feet are at 0.15, the shelf's top. The shelf ends 0.3 short of each side wall,
    // and the hero starts below the right gap: one degree off vertical passes the underside at
    // about x 2.27 and lands at the ceiling, from where the way to the enemy is open.
    room.enemies[0].centre = {-2.0f, 0.68f};
    room.hero->centre = {2.2f, -4.2f};
    EXPECT_EQ(Findings(room), std::vector<std::string>{});
}
