/*
 * Finds a segment's two joining points and its resettable objects once, then answers position
 * queries and resets from what it found. Every query and ResetState calls EnsureGathered first, so
 * none of them depends on Awake having run.
 */
#include "flow/LevelSegment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/IResettable.h"

namespace Tarrowin::Managers {

void LevelSegment::Awake() { EnsureGathered(); }

void LevelSegment::EnsureGathered() {
    if (gathered) return;
    gathered = true;
    // A point already assigned through its field is kept; the child is searched for by name only
    // when the field is empty.
    if (!m_BottomPoint) m_BottomPoint.Reset(GetTransform().Find("BottomPoint"));
    if (!m_TopPoint) m_TopPoint.Reset(GetTransform().Find("TopPoint"));
    m_Resettables.clear();
    for (engine::Component* component : GetGameObject().GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<IResettable*>(component)) m_Resettables.emplace_back(component);
}

glm::vec3 LevelSegment::BottomPosition() {
    EnsureGathered();
    return m_BottomPoint ? m_BottomPoint->Position() : GetTransform().Position();
}

glm::vec3 LevelSegment::TopPosition() {
    EnsureGathered();
    return m_TopPoint ? m_TopPoint->Position() : GetTransform().Position() + glm::vec3(0.0f, 20.0f, 0.0f);
}

glm::vec3 LevelSegment::BottomLocalOffset() {
    EnsureGathered();
    // Relative to the point's own parent, unlike BottomPosition, which is in world space.
    return m_BottomPoint ? m_BottomPoint->LocalPosition() : glm::vec3(0.0f);
}

void LevelSegment::ResetState() {
    EnsureGathered();
    // An object gone since gathering gives null here and is skipped.
    for (const auto& component : m_Resettables)
        if (auto* resettable = dynamic_cast<IResettable*>(component.Get())) resettable->ResetState();
}

void LevelSegment::Register(engine::TypeRegistry& registry) {
    registry.Register<LevelSegment>("Tarrowin::Managers::LevelSegment")
        .Field("m_Difficulty", &LevelSegment::m_Difficulty)
        .Field("m_BottomPoint", &LevelSegment::m_BottomPoint)
        .Field("m_TopPoint", &LevelSegment::m_TopPoint);
}

}  // namespace Tarrowin::Managers
