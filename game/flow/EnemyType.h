#pragma once

namespace engine { class TypeRegistry; }

namespace Tarrowin::Managers {

// The kinds of enemy the climbing mode spawns; they key the enemy pools.
enum class EnemyType { None = 0, BatonEnemy = 1, BombEnemy = 2, FireEnemy = 3, FlyEnemy = 4, ShieldEnemy = 5, Venom = 6, Hulk = 7, Rhino = 8 };

const char* EnemyTypeName(EnemyType type);
void RegisterEnemyType(engine::TypeRegistry& registry);

}  // namespace Tarrowin::Managers
