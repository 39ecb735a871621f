#pragma once
#include <glm/glm.hpp>

#include <optional>

#include "engine/physics/RaycastHit.h"

namespace engine { class GameObject; }

namespace Tarrowin::Characters::Enemies {

class EnemyBase;

// The scene object tagged "Player", or null.
engine::GameObject* FindPlayerObject();
// Where an attack aims: the player's position, else the enemy's own (the origin without one).
glm::vec3 PlayerPositionOr(const EnemyBase* enemy);
// The nearest solid collider along a sight ray: queries see triggers here, and a held bomb or
// another enemy's attack zone must not block an enemy's sight.
std::optional<engine::RaycastHit> FirstSolidHit(const glm::vec3& origin, const glm::vec3& direction, float distance, int layerMask);

}  // namespace Tarrowin::Characters::Enemies
