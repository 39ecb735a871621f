#include "GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "flow/CameraManager.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelOrderConfig.h"
#include "flow/PlayerControlAggregator.h"
#include "sdk/SdkTypes.h"

namespace Tarrowin {
void RegisterGameTypes(engine::TypeRegistry& registry) {
    Korvo::RegisterSdkTypes(registry);
    Managers::LevelOrderConfig::Register(registry);
    Managers::Level::Register(registry);
    Managers::DynamicObjects::Register(registry);
    Managers::PlayerControlAggregator::Register(registry);
    Managers::LevelManager::Register(registry);
    Managers::GameStateManager::Register(registry);
    Managers::CameraManager::Register(registry);
}
}  // namespace Tarrowin
