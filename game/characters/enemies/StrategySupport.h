#pragma once
#include <glm/glm.hpp>

namespace engine { class GameObject; }

namespace Tarrowin::Characters::Enemies {

class EnemyBase;

// The scene object tagged "Player", or null.
engine::GameObject* FindPlayerObject();
// Where an attack aims: the player's position, else the enemy's own (the origin without one).
glm::vec3 PlayerPositionOr(const EnemyBase* enemy);

}  // namespace Tarrowin::Characters::Enemies
