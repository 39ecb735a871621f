/*
 * Maps enemy kinds to names through a table and registers the same names for reflection.
 */
#include "flow/EnemyType.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {
namespace {

// Indexed by the enum's value, so the order must match EnemyType: 0 is None and 8 is Rhino.
constexpr const char* kNames[] = {"None", "BatonEnemy", "BombEnemy", "FireEnemy", "FlyEnemy",
                                  "ShieldEnemy", "Venom", "Hulk", "Rhino"};

}  // namespace

const char* EnemyTypeName(EnemyType type) {
    // Unsigned turns a negative value into a huge index, so one comparison rejects both ends.
    const auto index = static_cast<unsigned>(type);
    return index < std::size(kNames) ? kNames[index] : "Unknown";
}

void RegisterEnemyType(engine::TypeRegistry& registry) {
    registry.RegisterEnum<EnemyType>(
        "Tarrowin::Managers::EnemyType",
        {{"None", EnemyType::None}, {"BatonEnemy", EnemyType::BatonEnemy}, {"BombEnemy", EnemyType::BombEnemy},
         {"FireEnemy", EnemyType::FireEnemy}, {"FlyEnemy", EnemyType::FlyEnemy}, {"ShieldEnemy", EnemyType::ShieldEnemy},
         {"Venom", EnemyType::Venom}, {"Hulk", EnemyType::Hulk}, {"Rhino", EnemyType::Rhino}});
}

}  // namespace Tarrowin::Managers
