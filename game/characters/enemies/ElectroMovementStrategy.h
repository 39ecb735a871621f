#pragma once
#include "characters/enemies/StaticMovementStrategy.h"

namespace Tarrowin::Characters::Enemies {

// Electro stands where it was placed; only its teleports move it.
class ElectroMovementStrategy : public StaticMovementStrategy {};

}  // namespace Tarrowin::Characters::Enemies
