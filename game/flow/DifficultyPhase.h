#pragma once
#include <string>

namespace Tarrowin::Managers {

// The weights of the three difficulties from a climbing height upward.
struct DifficultyPhase {
    std::string phaseName = "Phase";
    float startHeight = 0.0f;
    int easyWeight = 70;
    int mediumWeight = 25;
    int hardWeight = 5;

    // In 64 bits: three large weights must not wrap to a negative total.
    long long TotalWeight() const { return static_cast<long long>(easyWeight) + mediumWeight + hardWeight; }
};

}  // namespace Tarrowin::Managers
