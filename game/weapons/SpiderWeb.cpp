/*
 * Draws a web line from the palm to a point picked when the shot starts. SetWebState stores the
 * input, and Update starts, advances or stops the shot from it. While shooting, the line is
 * rebuilt from the palm's current position, and its S-shaped curve flattens into a straight line.
 * A change of input clears isShooting, which makes the next eligible Update pick a new end point.
 */
#include "weapons/SpiderWeb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "foundation/AudioManager.h"

namespace Tarrowin::Weapons {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kMinDirectionLength = 0.1f;
// Compared with a squared length, so directions that differ by less than 0.00001 count as the
// same.
constexpr float kSameDirectionSquared = 1e-10f;
// Ends the web slightly in front of the surface that was hit, not exactly on it.
constexpr float kHitPullBack = 0.01f;
constexpr float kArrivedLength = 1.0f;
constexpr float kSpeedFactor = 4.0f;

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Cubic curve whose weights sum to 1: t = 0 gives p0 and t = 1 gives p3, so both ends stay fixed
// however p1 and p2 bend the middle.
glm::vec3 Bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

void SpiderWeb::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

void SpiderWeb::SetWebState(bool moving, const glm::vec3& direction) {
    const glm::vec3 change = direction - moveDirection;
    // Repeating the same input leaves a running shot alone; only a real change restarts it.
    if (moving != isMoving || glm::dot(change, change) >= kSameDirectionSquared) {
        isShooting = false;
        elapsedTime = 0.0f;
    }
    isMoving = moving;
    moveDirection = direction;
}

void SpiderWeb::Update() {
    if (!lineRenderer || !palmTransform) return;
    // The length test also keeps a zero vector away from the normalize in StartShooting.
    if (isMoving && glm::length(moveDirection) > kMinDirectionLength && moveDirection.y >= DOWNWARD_LIMIT) {
        if (!isShooting)
            StartShooting();
        else
            UpdateShooting();
        return;
    }
    StopShooting();
}

void SpiderWeb::StartShooting() {
    const glm::vec3 palm = palmTransform->Position();
    const glm::vec3 direction = glm::normalize(moveDirection);
    if (auto hit = engine::Physics::Raycast(palm, direction, maxDistance, wallLayerMask))
        endPoint = hit->point - direction * kHitPullBack;
    else
        endPoint = palm + direction * maxDistance;
    if (glm::distance(palm, endPoint) < minDistance) {
        StopShooting();  // tried again next frame
        return;
    }
    isShooting = true;
    elapsedTime = 0.0f;
    engine::LineRenderer& line = *lineRenderer;
    line.SetEnabled(true);
    line.SetPositionCount(2);
    // Both points start at the palm, so the line has no length until the first UpdateShooting.
    line.SetPosition(0, palm);
    line.SetPosition(1, palm);
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::SpiderWebShoot);
}

int SpiderWeb::SegmentCount(float length) {
    // A ratio of 2.5 gives 2 and one of 3.5 gives 4, before the clamp.
    const int n = static_cast<int>(std::nearbyint(length / SEGMENT_LENGTH));  // halves to even
    return std::clamp(n, MIN_SEGMENTS, MAX_SEGMENTS);
}

void SpiderWeb::ControlPoints(const glm::vec3& p0, const glm::vec3& p3, float height, glm::vec3& p1, glm::vec3& p2) {
    const glm::vec3 mid = (p0 + p3) * 0.5f;
    const glm::vec3 d = glm::normalize(p3 - p0);
    // For a web along +x, side is (0, 0, 0.5): p1 is pushed up and to +z, p2 down and to -z by the
    // same amount, which makes the S shape. For a vertical web the cross product vanishes and so
    // does the sideways bend.
    const glm::vec3 side = 0.5f * glm::cross(d, kUp);
    p1 = mid + kUp * height + side;
    p2 = mid - kUp * height - side;
}

void SpiderWeb::UpdateShooting() {
    elapsedTime += engine::Time::DeltaTime();
    const glm::vec3 p0 = palmTransform->Position();
    const float length = glm::distance(p0, endPoint);
    // Returning here also keeps the length at 1 or more for the normalize in ControlPoints and the
    // division below.
    if (length < kArrivedLength) {
        StopShooting();
        return;
    }
    const int n = SegmentCount(length);
    // The time to straighten grows with the length: 20 units at a shootSpeed of 10 take 20 / 40 =
    // 0.5 s, so progress is 0.5 after 0.25 s. Progress only flattens the curve; the line reaches
    // endPoint from the first update.
    const float progress = std::clamp(elapsedTime / (length / (shootSpeed * kSpeedFactor)), 0.0f, 1.0f);
    glm::vec3 p1, p2;
    ControlPoints(p0, endPoint, bezierHeight, p1, p2);
    // n segments need n + 1 points, both ends included.
    points.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 curve = Bezier(p0, p1, p2, endPoint, t);
        const glm::vec3 straight = p0 + (endPoint - p0) * t;
        const glm::vec3 point = curve + progress * (straight - curve);
        // A point that is not finite falls back to the palm, so no NaN or infinity reaches the
        // renderer.
        points[static_cast<std::size_t>(i)] = IsFinite(point) ? point : p0;
    }
    lineRenderer->SetPositions(points);
}

void SpiderWeb::StopShooting() {
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(false);
        const glm::vec3 palm = palmTransform ? palmTransform->Position() : GetTransform().Position();
        // Collapsing the line to one spot leaves no old curve in the renderer.
        line->SetPositionCount(2);
        line->SetPosition(0, palm);
        line->SetPosition(1, palm);
    }
    isShooting = false;
}

void SpiderWeb::Register(engine::TypeRegistry& registry) {
    registry.Register<SpiderWeb>("Tarrowin::Weapons::SpiderWeb")
        .Field("palmTransform", &SpiderWeb::palmTransform)
        .Field("maxDistance", &SpiderWeb::maxDistance)
        .Field("minDistance", &SpiderWeb::minDistance)
        .Field("wallLayerMask", &SpiderWeb::wallLayerMask)
        .Field("shootSpeed", &SpiderWeb::shootSpeed)
        .Field("bezierHeight", &SpiderWeb::bezierHeight)
        .Field("lineRenderer", &SpiderWeb::lineRenderer);
}

}  // namespace Tarrowin::Weapons
