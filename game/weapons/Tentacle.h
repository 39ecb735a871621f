#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/tasks/Task.h"

namespace engine {
class LineRenderer;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Weapons {

// One of Venom's tentacles, drawn as a line from the boss to the first wall in its direction:
// an S-curve that straightens while it shoots out, holds straight, then runs back to its root.
// The main tentacle kills the hero who comes within one unit of it in the screen plane.
class Tentacle : public engine::Component {
public:
    static constexpr float SEGMENT_LENGTH = 0.15f;
    static constexpr int MIN_SEGMENTS = 8;
    static constexpr int MAX_SEGMENTS = 60;
    static constexpr float kRetractSeconds = 0.3f;
    static constexpr float kKillDistance = 1.0f;

    void FireTentacle(const glm::vec3& startPos, const glm::vec3& direction);
    void FireMainTentacleToTarget(const glm::vec3& startPos, const glm::vec3& targetPos);
    void StopShooting();
    void ForceStop();
    bool IsShooting() const { return isShooting; }
    bool IsActive() const { return isShooting || isRetracting; }
    bool IsRetracting() const { return isRetracting; }
    bool IsMainTentacle() const { return isMainTentacle; }
    const glm::vec3& EndPoint() const { return endPoint; }
    engine::LineRenderer* Line() const { return lineRenderer.Get(); }

    // Line segments for a tentacle of this length: one per 0.15 units, halves to the even
    // neighbour, within 8..60.
    static int SegmentCountFor(float distance);
    static glm::vec3 BezierCubic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);
    static float DistancePointToSegment2D(const glm::vec3& point, const glm::vec3& segA, const glm::vec3& segB);

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    glm::vec3 RaycastEndPoint(const glm::vec3& start, const glm::vec3& direction, float maxDist, int layerMask) const;
    void StartShooting();
    engine::Task TentacleAnimation();
    engine::Task RetractTentacle(int segmentCount);
    void UpdateTentacle(float progress, int segmentCount);
    void CheckMainTentacleDamageAlongPath();

    bool isMainTentacle = false;
    float maxDistance = 15.0f;
    engine::LayerMask wallLayerMask;
    float shootSpeed = 8.0f;
    float mainTentacleSpeed = 24.0f;
    float bezierHeight = 1.5f;
    float displayDuration = 0.5f;
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isShooting = false;
    bool isRetracting = false;
    glm::vec3 startPoint{0.0f};
    glm::vec3 endPoint{0.0f};
    glm::vec3 targetPosition{0.0f};
    float elapsedTime = 0.0f;
    bool hasDealtDamage = false;
    engine::TaskHandle shot;
};

}  // namespace Tarrowin::Weapons
