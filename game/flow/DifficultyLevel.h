#pragma once
#include <cstdint>

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Managers {

// How hard a climbing segment is; decides the pool it comes from and returns to.
enum class DifficultyLevel : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };

const char* DifficultyLevelName(DifficultyLevel level);
void RegisterDifficultyLevel(engine::TypeRegistry& registry);

}  // namespace Tarrowin::Managers
