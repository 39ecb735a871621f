/*
 * Forwards the frame loop's fixed-step calls to the owned world, stepping first and sending
 * contact callbacks afterwards, and applies one layer config to both the global layer names and
 * the world.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Layers.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

PhysicsSystem::PhysicsSystem()
    : PhysicsSystem(PhysicsLayerConfig::Load(std::filesystem::path(TARROWIN_ASSETS_DIR) / PhysicsLayerConfig::kDefaultPath)) {}

PhysicsSystem::PhysicsSystem(const PhysicsLayerConfig& config) : world(std::make_unique<detail::PhysicsWorld>()) {
    ApplyConfig(config);
}

// Defaulted here because unique_ptr's deleter needs PhysicsWorld to be a complete type.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float seconds) { world->Step(seconds); }

void PhysicsSystem::AfterFixedStep() { world->DeliverContacts(); }

void PhysicsSystem::ApplyConfig(const PhysicsLayerConfig& config) {
    Layers::Reset();
    for (const auto& [layer, name] : config.layers) Layers::Define(layer, name);
    world->Configure(config);
}

}  // namespace engine
