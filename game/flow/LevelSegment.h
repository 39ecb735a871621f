#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/DifficultyLevel.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Managers {

// The root of a climbing segment: where it joins the segments below and above, which pool it
// belongs to, and the level objects put back each time it is placed.
class LevelSegment : public engine::Component {
public:
    DifficultyLevel Difficulty() const { return m_Difficulty; }
    void SetDifficulty(DifficultyLevel difficulty) { m_Difficulty = difficulty; }
    glm::vec3 BottomPosition();
    // Without a top point, 20 units above the root.
    glm::vec3 TopPosition();
    float SegmentHeight() { return TopPosition().y - BottomPosition().y; }
    glm::vec3 BottomLocalOffset();
    void ResetState();
    int ResettableCount() const { return static_cast<int>(m_Resettables.size()); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    // The pool adds this component to templates that lack it, possibly while inactive: the
    // points and resettables are found on first use as well as on creation.
    void EnsureGathered();

    DifficultyLevel m_Difficulty = DifficultyLevel::Easy;
    engine::Ref<engine::Transform> m_BottomPoint;
    engine::Ref<engine::Transform> m_TopPoint;
    std::vector<engine::Ref<engine::Component>> m_Resettables;
    bool gathered = false;
};

}  // namespace Tarrowin::Managers
