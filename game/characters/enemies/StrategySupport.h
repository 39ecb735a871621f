#pragma once
#include <glm/glm.hpp>

#include <optional>

#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tarrowin::Characters::Enemies {

class EnemyBase;

// The scene object tagged "Player", or null.
engine::GameObject* FindPlayerObject();
// Where an attack aims: the player's position, else the enemy's own (the origin without one).
glm::vec3 PlayerPositionOr(const EnemyBase* enemy);
// The nearest solid collider along a sight ray: queries see triggers here, and a held bomb or
// another enemy's attack zone must not block an enemy's sight.
std::optional<engine::RaycastHit> FirstSolidHit(const glm::vec3& origin, const glm::vec3& direction, float distance, int layerMask);

// The unit vector from `from` to `to`; zero when they are closer than 1e-5.
glm::vec3 DirectionOrZero(const glm::vec3& from, const glm::vec3& to);

// The bosses' facing: yaw 0° toward +x, 180° toward -x; pitch and roll kept.
void FaceAlongX(engine::Transform& transform, int direction);
// Halts an enemy: the moving flag off and, when its body is not kinematic, no velocity.
void HaltEnemy(EnemyBase& enemy);
// One physics step of walking along x at `speed` in `direction`: through the body's velocity
// (keeping its fall), or, without a body and when `withoutBody`, by moving the transform.
void StepAlongX(EnemyBase& enemy, float speed, int direction, bool withoutBody);
// Whether x has reached `targetX` walking in `direction` (+1: at or beyond it to the right).
bool ReachedX(float x, float targetX, int direction);

}  // namespace Tarrowin::Characters::Enemies
