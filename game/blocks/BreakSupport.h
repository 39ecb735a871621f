#pragma once
#include <glm/glm.hpp>

namespace engine {
class Collider;
class Component;
class GameObject;
}  // namespace engine

namespace Tarrowin::Blocks {

// The direction a breakable flies apart when the hero enters it: the hero's flight when it
// moves, else away from the object's centre toward the one who entered.
glm::vec3 HeroHitDirection(const engine::Component& self, engine::Collider& other);

// Releases every active body under `root` with gravity and a push along `direction`; their
// colliders (except `own`) pass through everything for half a second, then collide again.
void ReleasePieces(engine::Component& owner, engine::GameObject& root, const engine::Collider* own, const glm::vec3& direction);

}  // namespace Tarrowin::Blocks
