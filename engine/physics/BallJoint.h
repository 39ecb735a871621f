#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies together at the anchor and lets them turn freely (point to point).
class BallJoint : public Joint {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace engine
