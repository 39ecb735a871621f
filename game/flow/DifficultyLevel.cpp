/*
 * Translates the difficulty values to text and registers the same names for reflection.
 */
#include "flow/DifficultyLevel.h"

#include "engine/reflect/TypeRegistry.h"

namespace Tarrowin::Managers {

const char* DifficultyLevelName(DifficultyLevel level) {
    switch (level) {
        case DifficultyLevel::Easy: return "Easy";
        case DifficultyLevel::Medium: return "Medium";
        case DifficultyLevel::Hard: return "Hard";
    }
    // Reached only by a value outside the enum, such as a bad number cast to it. A new difficulty
    // needs a case above.
    return "Unknown";
}

void RegisterDifficultyLevel(engine::TypeRegistry& registry) {
    registry.RegisterEnum<DifficultyLevel>(
        "Tarrowin::Managers::DifficultyLevel",
        {{"Easy", DifficultyLevel::Easy}, {"Medium", DifficultyLevel::Medium}, {"Hard", DifficultyLevel::Hard}});
}

}  // namespace Tarrowin::Managers
