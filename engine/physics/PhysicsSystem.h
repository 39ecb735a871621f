#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsLayerConfig.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

// Owns the physics world: steps it once per fixed step of the frame loop with that step's
// length, then sends the step's contact callbacks. The application adds it.
class PhysicsSystem : public EngineSystem {
public:
    // Reads assets/configs/PhysicsLayers.json.
    PhysicsSystem();
    explicit PhysicsSystem(const PhysicsLayerConfig& config);
    ~PhysicsSystem() override;

    void FixedStep(float seconds) override;
    void AfterFixedStep() override;

    // Names the layers and sets the collision matrix and the query setting.
    void ApplyConfig(const PhysicsLayerConfig& config);

    detail::PhysicsWorld& World() { return *world; }

private:
    std::unique_ptr<detail::PhysicsWorld> world;
};

}  // namespace engine
