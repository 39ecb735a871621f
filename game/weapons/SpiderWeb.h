#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class LineRenderer;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Weapons {

// The web line of one of the hero's hands: shot toward where the hero flies, it leaves the palm
// as an S-shaped curve that straightens as the web reaches out, and goes when the hero nearly
// arrives or changes course.
class SpiderWeb : public engine::Component {
public:
    static constexpr float SEGMENT_LENGTH = 0.2f;
    static constexpr int MIN_SEGMENTS = 10;
    static constexpr int MAX_SEGMENTS = 80;
    static constexpr float DOWNWARD_LIMIT = -0.9f;

    // Whether the hero flies on this web, and in which direction; a change starts a new shot.
    void SetWebState(bool moving, const glm::vec3& direction);

    bool IsMoving() const { return isMoving; }
    const glm::vec3& MoveDirection() const { return moveDirection; }
    bool IsShooting() const { return isShooting; }
    const glm::vec3& EndPoint() const { return endPoint; }

    // The curve's two inner control points for a line from p0 to p3.
    static void ControlPoints(const glm::vec3& p0, const glm::vec3& p3, float height, glm::vec3& p1, glm::vec3& p2);
    // Segments for a line of `length`: one per SEGMENT_LENGTH, within the bounds.
    static int SegmentCount(float length);

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Update() override;

private:
    void StartShooting();
    void UpdateShooting();
    void StopShooting();

    engine::Ref<engine::Transform> palmTransform;
    float maxDistance = 20.0f;
    float minDistance = 2.0f;
    engine::LayerMask wallLayerMask;
    float shootSpeed = 5.0f;
    float bezierHeight = 2.0f;
    bool isMoving = false;
    glm::vec3 moveDirection{0.0f};
    engine::Ref<engine::LineRenderer> lineRenderer;
    float elapsedTime = 0.0f;
    bool isShooting = false;
    glm::vec3 endPoint{0.0f};
    std::vector<glm::vec3> points;  // reused every frame
};

}  // namespace Tarrowin::Weapons
