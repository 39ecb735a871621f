/*
 * Holds the small stateless helpers that enemy strategies share for finding the player, sight
 * rays, facing and walking along x. The movement helpers write straight to the enemy's rigidbody
 * or transform, so their effect lasts until something else sets it.
 */
#include "characters/enemies/StrategySupport.h"

#include "characters/enemies/EnemyBase.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

#include <glm/gtx/norm.hpp>

namespace Tarrowin::Characters::Enemies {

engine::GameObject* FindPlayerObject() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindWithTag("Player") : nullptr;
}

glm::vec3 PlayerPositionOr(const EnemyBase* enemy) {
    if (engine::GameObject* player = FindPlayerObject()) return player->GetTransform().Position();
    return enemy ? enemy->GetTransform().Position() : glm::vec3(0.0f);
}

std::optional<engine::RaycastHit> FirstSolidHit(const glm::vec3& origin, const glm::vec3& direction, float distance, int layerMask) {
    // Returns the first non-trigger in the order RaycastAll delivers, so the result is the nearest
    // one only as long as that order runs by distance.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction, distance, layerMask))
        if (hit.collider && !hit.collider->IsTrigger()) return hit;
    return std::nullopt;
}

glm::vec3 DirectionOrZero(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    // Compares squared lengths: 1e-10 is 1e-5 squared. Without the test, normalizing a zero vector
    // would divide by zero and spread NaN into the ray.
    return glm::length2(d) < 1e-10f ? glm::vec3(0.0f) : glm::normalize(d);
}

void FaceAlongX(engine::Transform& transform, int direction) {
    glm::vec3 euler = transform.EulerAngles();
    // A direction of 0 counts as facing right.
    euler.y = direction >= 0 ? 0.0f : 180.0f;
    transform.SetEulerAngles(euler);
}

void HaltEnemy(EnemyBase& enemy) {
    enemy.SetIsMoving(false);
    if (engine::Rigidbody* body = enemy.GetRigidbody(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
}

void StepAlongX(EnemyBase& enemy, float speed, int direction, bool withoutBody) {
    const float vx = speed * static_cast<float>(direction);
    if (engine::Rigidbody* body = enemy.GetRigidbody()) {
        // Sets z velocity to zero, which keeps a body from drifting out of the x-y plane.
        body->SetVelocity(glm::vec3(vx, body->Velocity().y, 0.0f));
    } else if (withoutBody) {
        engine::Transform& t = enemy.GetTransform();
        // With speed 3, direction -1 and a fixed step of 0.02 s, x changes by -0.06.
        t.SetPosition(t.Position() + glm::vec3(vx * engine::Time::FixedDeltaTime(), 0.0f, 0.0f));
    }
}

bool ReachedX(float x, float targetX, int direction) { return direction >= 0 ? x >= targetX : x <= targetX; }

}  // namespace Tarrowin::Characters::Enemies
