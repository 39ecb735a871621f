/*
 * Fires a tentacle as a line from a root point to the first hit along a ray, then animates it
 * frame by frame. Both fire methods fix the two end points and start one animation task, which
 * straightens an S-curve, holds it, runs it back to the root and resets the state. The end points
 * stay fixed for the whole shot, so the line does not follow a moving boss or hero. The main
 * tentacle also tests the drawn points against the hero while it shoots and holds, and strikes at
 * most once per shot.
 */
#include "weapons/Tentacle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "characters/Hero.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"

namespace Tarrowin::Weapons {
namespace {

// Vectors shorter than 1e-5 become zero instead of being divided by a near-zero length. A zero
// direction then makes a tentacle that misses end at its own start.
glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < 1e-5f ? glm::vec3(0.0f) : v / length;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// A mask set beforehand is kept. Otherwise the "Wall" layer is used alone, and if no such layer
// exists, the default raycast layers without "Player" and "Hero", so that the hero's own body does
// not stop the ray.
void Tentacle::Awake() {
    lineRenderer.Reset(GetComponent<engine::LineRenderer>());
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
    if (wallLayerMask.value != 0) return;
    const int wall = engine::LayerMask::NameToLayer("Wall");
    if (wall >= 0) {
        // A layer index becomes a one-bit mask: layer 8 gives 256.
        wallLayerMask = 1 << wall;
        return;
    }
    int mask = engine::Physics::kDefaultRaycastLayers;
    for (const char* layerName : {"Player", "Hero"})
        if (const int layer = engine::LayerMask::NameToLayer(layerName); layer >= 0) mask &= ~(1 << layer);
    wallLayerMask = mask;
}

// A length of 1.5 gives 10 segments; 0.6 gives 4, raised to 8; 15 gives 100, cut to 60. The result
// is never zero, which lets the animation divide by it.
int Tentacle::SegmentCountFor(float distance) {
    const float n = std::nearbyint(distance / SEGMENT_LENGTH);  // the default rounding: halves to even
    return std::clamp(static_cast<int>(n), MIN_SEGMENTS, MAX_SEGMENTS);
}

glm::vec3 Tentacle::RaycastEndPoint(const glm::vec3& start, const glm::vec3& direction, float maxDist, int layerMask) const {
    const glm::vec3 d = UnitOrZero(direction);
    // The tip stops 0.01 short of the hit, so it lies just in front of the surface and not in it.
    if (auto hit = engine::Physics::Raycast(start, d, maxDist, layerMask)) return hit->point - d * 0.01f;
    return start + d * maxDist;
}

void Tentacle::FireTentacle(const glm::vec3& startPos, const glm::vec3& direction) {
    // StartShooting uses the line renderer without a check, so both fire methods must turn back
    // here when there is none.
    if (!lineRenderer) return;
    startPoint = startPos;
    endPoint = RaycastEndPoint(startPos, direction, maxDistance, wallLayerMask);
    StartShooting();
}

// The target gives the direction alone: the tentacle runs on past it to the wall or to
// maxDistance. Clearing hasDealtDamage lets the new shot strike again.
void Tentacle::FireMainTentacleToTarget(const glm::vec3& startPos, const glm::vec3& targetPos) {
    if (!lineRenderer || !isMainTentacle) return;
    startPoint = startPos;
    targetPosition = targetPos;
    hasDealtDamage = false;
    endPoint = RaycastEndPoint(startPos, Characters::Enemies::DirectionOrZero(startPos, targetPos), maxDistance, wallLayerMask);
    StartShooting();
}

void Tentacle::StartShooting() {
    elapsedTime = 0.0f;
    isShooting = true;
    engine::LineRenderer* line = lineRenderer.Get();
    // Both points sit at the root, so enabling the line does not show the shape of an earlier
    // shot.
    line->SetPositions({startPoint, startPoint});
    line->SetEnabled(true);
    // The earlier task has to end first, or two animations would write to the same line.
    StopTask(shot);
    shot = StartTask(TentacleAnimation());
}

engine::Task Tentacle::TentacleAnimation() {
    const float distance = glm::length(startPoint - endPoint);
    const float speed = isMainTentacle ? mainTentacleSpeed : shootSpeed;
    // Distance 12 at the main speed of 24 takes 0.5 seconds. A speed of zero or less gives no
    // shooting time, so the loop is skipped and the line is drawn straight at once.
    const float shotTime = speed > 0.0f ? distance / speed : 0.0f;
    const int n = SegmentCountFor(distance);
    lineRenderer->SetPositionCount(n + 1);
    elapsedTime = 0.0f;
    while (elapsedTime < shotTime) {
        elapsedTime += engine::Time::DeltaTime();
        UpdateTentacle(Clamp01(elapsedTime / shotTime), n);
        if (isMainTentacle && !hasDealtDamage) CheckMainTentacleDamageAlongPath();
        co_await engine::NextFrame{};
    }
    // Sets the exact straight line, which is also the first full shape when the loop above did not
    // run.
    for (int i = 0; i <= n; ++i)
        lineRenderer->SetPosition(i, startPoint + (endPoint - startPoint) * (static_cast<float>(i) / static_cast<float>(n)));
    float held = 0.0f;
    while (held < displayDuration) {
        held += engine::Time::DeltaTime();
        if (isMainTentacle && !hasDealtDamage) CheckMainTentacleDamageAlongPath();
        co_await engine::NextFrame{};
    }
    // The damage check is not made while the tentacle runs back, so touching it then does no harm.
    co_await RetractTentacle(n);
    StopShooting();
}

// Blends each curve point toward the straight line: progress 0 is the full S, 1 is straight. Both
// ends stay put at any progress, so the line spans its whole length from the first update.
void Tentacle::UpdateTentacle(float progress, int n) {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line || n < 0) return;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 dir = UnitOrZero(endPoint - startPoint);
    const glm::vec3 mid = (startPoint + endPoint) * 0.5f;
    // From (0,0,0) to (10,0,0) with height 1.5, side is (0,0,0.3) and the control points are
    // (5,1.5,0.3) and (5,-1.5,-0.3). For a vertical shot the cross product is zero and the
    // sideways part vanishes.
    const glm::vec3 side = glm::cross(dir, up) * 0.3f;
    const glm::vec3 control1 = mid + up * bezierHeight + side;
    const glm::vec3 control2 = mid - up * bezierHeight - side;
    const float blend = Clamp01(progress);
    for (int i = 0; i <= n; ++i) {
        const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 c = BezierCubic(startPoint, control1, control2, endPoint, t);
        const glm::vec3 s = startPoint + (endPoint - startPoint) * Clamp01(t);
        glm::vec3 p = c + blend * (s - c);
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) p = startPoint;
        line->SetPosition(i, p);
    }
}

glm::vec3 Tentacle::BezierCubic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// Points beyond the shrinking reach drop to the root. With n = 10, after 0.1 of the 0.3 seconds
// the reach is about 0.67, so points 0 to 6 stay and 7 to 10 collapse. The loop draws at least one
// frame, and its last pass has every point at the root.
engine::Task Tentacle::RetractTentacle(int n) {
    isRetracting = true;
    float elapsed = 0.0f;
    do {
        elapsed += engine::Time::DeltaTime();
        const float reach = 1.0f - elapsed / kRetractSeconds;
        for (int i = 0; i <= n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            lineRenderer->SetPosition(i, f <= reach ? startPoint + (endPoint - startPoint) * Clamp01(f) : startPoint);
        }
        co_await engine::NextFrame{};
    } while (elapsed < kRetractSeconds);
    isRetracting = false;
}

// Tests the points as last drawn, so the curve counts while it is still bent. The first segment
// near enough ends the search; without a Hero component the flag stays clear and the next frame
// tries again.
void Tentacle::CheckMainTentacleDamageAlongPath() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (hasDealtDamage || !line || line->PositionCount() < 2) return;
    engine::GameObject* player = Characters::Enemies::FindPlayerObject();
    if (!player) return;
    const glm::vec3 p = player->GetTransform().Position();
    const std::vector<glm::vec3>& points = line->Positions();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (DistancePointToSegment2D(p, points[i], points[i + 1]) > kKillDistance) continue;
        if (Characters::Hero* hero = player->GetComponent<Characters::Hero>()) {
            hero->OnAttackedByEnemy();
            hasDealtDamage = true;
        }
        return;
    }
}

// Depth is dropped, so z does not matter. For point (6,0) and segment (0,0) to (4,0) the
// projection 1.5 is clamped to 1, the nearest point is (4,0) and the distance 2. A segment of no
// length is measured as its first point, avoiding a division by zero.
float Tentacle::DistancePointToSegment2D(const glm::vec3& point, const glm::vec3& segA, const glm::vec3& segB) {
    const glm::vec2 p(point), a(segA), ab = glm::vec2(segB) - a;
    const float lengthSq = glm::dot(ab, ab);
    glm::vec2 nearest = a;
    if (lengthSq > std::numeric_limits<float>::min()) nearest = a + ab * Clamp01(glm::dot(p - a, ab) / lengthSq);
    return glm::length(p - nearest);
}

// Hides the line and resets the state, but leaves a running task alone; a shot in flight is ended
// through ForceStop.
void Tentacle::StopShooting() {
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(false);
        line->SetPositions({startPoint, startPoint});
    }
    isShooting = isRetracting = false;
    elapsedTime = 0.0f;
    hasDealtDamage = false;
}

void Tentacle::ForceStop() {
    // Tasks end before the reset, so that no later animation step writes over the cleared state.
    StopAllTasks();
    shot.Reset();
    StopShooting();
}

// The renderer reference and the shot's progress are left out, as they are set at run time.
void Tentacle::Register(engine::TypeRegistry& registry) {
    registry.Register<Tentacle>("Tarrowin::Weapons::Tentacle")
        .Field("isMainTentacle", &Tentacle::isMainTentacle)
        .Field("maxDistance", &Tentacle::maxDistance)
        .Field("wallLayerMask", &Tentacle::wallLayerMask)
        .Field("shootSpeed", &Tentacle::shootSpeed)
        .Field("mainTentacleSpeed", &Tentacle::mainTentacleSpeed)
        .Field("bezierHeight", &Tentacle::bezierHeight)
        .Field("displayDuration", &Tentacle::displayDuration);
}

}  // namespace Tarrowin::Weapons
