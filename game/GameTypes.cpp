/*
 * Brings the game's types into the engine's type registry in a single pass. RegisterGameTypes
 * starts with the SDK's types and classes, then calls the registration function of one game type
 * after another. It keeps no state of its own and decides nothing: names and fields are set in the
 * functions it calls. A new type therefore needs both its include and its call here before assets
 * can name it through this registry.
 */
#include "GameTypes.h"

#include "blocks/AudioLoopBlock.h"
#include "blocks/BreakableBox.h"
#include "blocks/BreakableObject.h"
#include "blocks/Button.h"
#include "blocks/DeadZone.h"
#include "blocks/EnemySpawnPoint.h"
#include "blocks/Flame.h"
#include "blocks/Gate.h"
#include "blocks/Laser.h"
#include "blocks/LaserColliderHandler.h"
#include "blocks/MovableBlock.h"
#include "blocks/RotatableBlock.h"

#include "characters/EnemyPoolManager.h"
#include "characters/FrameAnimator.h"
#include "characters/GhostAfterimageController.h"
#include "characters/Girl.h"
#include "characters/Hero.h"
#include "characters/HeroAimPose.h"
#include "characters/HitEffectPool.h"
#include "characters/enemies/AttackAnimationListener.h"
#include "characters/enemies/AttackZone.h"
#include "characters/enemies/BatonEnemy.h"
#include "characters/enemies/BombEnemy.h"
#include "characters/enemies/BossEnemy.h"
#include "characters/enemies/DrOctopus.h"
#include "characters/enemies/Electro.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/EnemyProperties/ThrowableProperty.h"
#include "characters/enemies/FireEnemy.h"
#include "characters/enemies/FlyEnemy.h"
#include "characters/enemies/HarmlessEnemy.h"
#include "characters/enemies/Hulk.h"
#include "characters/enemies/RhinoRanger.h"
#include "characters/enemies/RhinoRunner.h"
#include "characters/enemies/ShieldEnemy.h"
#include "characters/enemies/Venom.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/CameraManager.h"
#include "flow/CoinRewardManager.h"
#include "flow/CoinTrigger.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelOrderConfig.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/SlowMotionManager.h"
#include "flow/TutorialManager.h"
#include "flow/VerticalLevelConfig.h"
#include "flow/LevelSegment.h"
#include "flow/LevelSegmentPool.h"
#include "flow/VerticalLevelManager.h"
#include "flow/VerticalModeController.h"
#include "flow/VerticalRewardConfig.h"
#include "blocks/VerticalDeadZoneMovement.h"
#include "screens/VerticalSettlementPanel.h"
#include "screens/VerticalUnlockPanel.h"
#include "foundation/AudioManager.h"
#include "foundation/CanvasLayer.h"
#include "foundation/CheckInManager.h"
#include "foundation/CoinManager.h"
#include "foundation/OrientationLock.h"
#include "foundation/PlayerSkinController.h"
#include "foundation/SettingsManager.h"
#include "foundation/SkillManager.h"
#include "foundation/SkinCatalog.h"
#include "foundation/TrackPoint.h"
#include "foundation/UIButtonSound.h"
#include "foundation/UIPanel.h"
#include "foundation/UIPanelFaderService.h"
#include "foundation/UIPanelManager.h"
#include "foundation/UIShowManager.h"
#include "foundation/VibrationManager.h"
#include "screens/ArrowTips.h"
#include "screens/CheatPanel.h"
#include "screens/CheckInPanel.h"
#include "screens/CollectPanel.h"
#include "screens/DefeatPanel.h"
#include "screens/HeroModelViewer.h"
#include "screens/HeroPreviewCamera.h"
#include "screens/HomePanel.h"
#include "screens/InGamePanel.h"
#include "screens/LoopSkinRewardPanel.h"
#include "screens/ReviewPanel.h"
#include "screens/RevivePanel.h"
#include "screens/RewardSliderSystem.h"
#include "screens/SettingPanel.h"
#include "screens/ShopPanel.h"
#include "screens/SkinPanel.h"
#include "screens/SkinPreviewItem.h"
#include "screens/SkinScrollSnap.h"
#include "screens/VictoryPanel.h"
#include "screens/boss/BossHp.h"
#include "screens/boss/BossHpItem.h"
#include "screens/boss/BossUIManager.h"
#include "screens/boss/CountDown.h"
#include "sdk/KorvoClassRegistry.h"
#include "sdk/SdkClasses.h"
#include "sdk/SdkTypes.h"
#include "weapons/Bomb.h"
#include "weapons/FlyBomb.h"
#include "weapons/ShockWave.h"
#include "weapons/SpiderSense.h"
#include "weapons/SpiderWeb.h"
#include "weapons/Tentacle.h"
#include "weapons/TentacleManager.h"

namespace Tarrowin {
// What assets refer to is the string given inside a type's own Register, as AudioLoopBlock does
// with "Tarrowin::Blocks::AudioLoopBlock". Renaming or moving a C++ class leaves that string as it
// was, and changing the string breaks the assets that use it. The engine's UI components are not
// in this list; RegisterUiTypes adds those.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    Korvo::RegisterSdkTypes(registry);
    // The SDK classes go to a separate registry shared through Instance(), not to the `registry`
    // passed in. Calling this function for a second TypeRegistry would reach that same shared
    // instance again.
    Korvo::RegisterSdkClasses(Korvo::KorvoClassRegistry::Instance());
    Managers::LevelOrderConfig::Register(registry);
    Managers::Level::Register(registry);
    // DynamicObjects has no include named after it; its declaration arrives through another header
    // in the list above. Check for such types before dropping an include that looks unused.
    Managers::DynamicObjects::Register(registry);
    Managers::PlayerControlAggregator::Register(registry);
    Managers::LevelManager::Register(registry);
    Managers::CoinRewardManager::Register(registry);
    Managers::CoinTrigger::Register(registry);
    Managers::TutorialManager::Register(registry);
    Managers::GameStateManager::Register(registry);
    Managers::SlowMotionManager::Register(registry);
    // Namespaces do not follow folders: these three are in Managers like the flow types above, but
    // their headers are under foundation/.
    Managers::SettingsManager::Register(registry);
    Managers::VibrationManager::Register(registry);
    Managers::OrientationLock::Register(registry);
    Audio::AudioManager::Register(registry);
    Audio::UIButtonSound::Register(registry);
    Weapons::SpiderWeb::Register(registry);
    Weapons::SpiderSense::Register(registry);
    Characters::GhostAfterimageController::Register(registry);
    Components::FrameAnimator::Register(registry);
    // The types of the vertical mode start here, configs first. The group includes one type from
    // Blocks, and its two panels are registered near the end with the other screens.
    Managers::VerticalLevelConfig::Register(registry);
    Managers::VerticalRewardConfig::Register(registry);
    Managers::LevelSegment::Register(registry);
    Managers::LevelSegmentPool::Register(registry);
    Managers::VerticalLevelManager::Register(registry);
    Managers::VerticalModeController::Register(registry);
    Blocks::VerticalDeadZoneMovement::Register(registry);
    // Both pools belong to the Managers namespace although their headers are in characters/.
    Managers::HitEffectPool::Register(registry);
    Managers::EnemyPoolManager::Register(registry);
    Weapons::Tentacle::Register(registry);
    Weapons::TentacleManager::Register(registry);
    Weapons::ShockWave::Register(registry);
    Characters::Hero::Register(registry);
    Blocks::BreakableObject::Register(registry);
    Blocks::BreakableBox::Register(registry);
    Blocks::AudioLoopBlock::Register(registry);
    // A different type from engine::Button, which RegisterUiTypes registers. Registered names that
    // carry the namespace, as AudioLoopBlock's does, keep two classes with the same short name
    // apart.
    Blocks::Button::Register(registry);
    Blocks::DeadZone::Register(registry);
    Blocks::EnemySpawnPoint::Register(registry);
    Blocks::Flame::Register(registry);
    Blocks::Gate::Register(registry);
    Blocks::Laser::Register(registry);
    Blocks::LaserColliderHandler::Register(registry);
    Blocks::MovableBlock::Register(registry);
    Blocks::RotatableBlock::Register(registry);
    Characters::HeroAimPose::Register(registry);
    Managers::CameraManager::Register(registry);
    // EnemyBase comes ahead of the enemies. They do not form one block: weapons, the boss screen
    // and others stand between them, and DrOctopus and RhinoRanger follow further down. Search the
    // whole list before adding a call, so that no type is registered twice.
    Characters::Enemies::EnemyBase::Register(registry);
    Characters::Enemies::BatonEnemy::Register(registry);
    Characters::Enemies::FireEnemy::Register(registry);
    Characters::Enemies::BombEnemy::Register(registry);
    Characters::Enemies::FlyEnemy::Register(registry);
    // These two are weapons, listed beside the enemies and not with the Weapons calls above.
    Weapons::Bomb::Register(registry);
    Weapons::FlyBomb::Register(registry);
    // Girl, next in the list, is written with leading colons because it is declared in the global
    // namespace, outside Tarrowin.
    Characters::Enemies::HarmlessEnemy::Register(registry);
    ::Girl::Register(registry);
    Characters::Enemies::ShieldEnemy::Register(registry);
    Characters::Enemies::AttackZone::Register(registry);
    Characters::Enemies::BossEnemy::Register(registry);
    Characters::Enemies::RhinoRunner::Register(registry);
    Characters::Enemies::Venom::Register(registry);
    Characters::Enemies::Hulk::Register(registry);
    Characters::Enemies::Electro::Register(registry);
    // The boss screen has its own namespace, Ui::Boss, while most other screens are in Panels. The
    // single item is registered before the bar.
    Ui::Boss::BossHpItem::Register(registry);
    Ui::Boss::BossHp::Register(registry);
    Ui::Boss::CountDown::Register(registry);
    Ui::Boss::BossUIManager::Register(registry);
    Characters::Enemies::DrOctopus::Register(registry);
    Characters::Enemies::RhinoRanger::Register(registry);
    Characters::Enemies::EnemyProperties::ThrowableProperty::Register(registry);
    // Not in Characters::Enemies like its neighbours, though its header is in that folder. The
    // Framework calls after it start from the global namespace, and CanvasLayer goes through a
    // free function where the others use a static Register.
    AttackAnimationListener::Register(registry);
    ::Framework::RegisterCanvasLayer(registry);
    ::Framework::UIPanel::Register(registry);
    ::Framework::UIPanelFaderService::Register(registry);
    ::Framework::UIPanelManager::Register(registry);
    // From here to PlayerSkinController the names have no qualifier, so they are looked up in
    // Tarrowin and then in the global namespace.
    UIShowManager::Register(registry);
    CoinManager::Register(registry);
    // DailyReward has no include of its own name either. It is registered just before
    // CheckInManager.
    DailyReward::Register(registry);
    CheckInManager::Register(registry);
    SkillManager::Register(registry);
    SkinCatalog::Register(registry);
    PlayerSkinController::Register(registry);
    Panels::RewardSliderSystem::Register(registry);
    Panels::VictoryPanel::Register(registry);
    Panels::DefeatPanel::Register(registry);
    Panels::RevivePanel::Register(registry);
    // A Managers type in the middle of the panels, with its header in foundation/.
    Managers::TrackPoint::Register(registry);
    Panels::HomePanel::Register(registry);
    Panels::SettingPanel::Register(registry);
    Panels::CheckInPanel::Register(registry);
    // These three are screens by folder but not members of Panels; adding that qualifier to match
    // the lines around them would not compile.
    ShopPanel::Register(registry);
    CheatPanel::Register(registry);
    ArrowTips::Register(registry);
    Panels::ReviewPanel::Register(registry);
    Panels::HeroModelViewer::Register(registry);
    Panels::CollectPanel::Register(registry);
    Panels::LoopSkinRewardPanel::Register(registry);
    // The screens of the vertical mode, apart from its managers and configs further up.
    Panels::VerticalSettlementPanel::Register(registry);
    Panels::VerticalUnlockPanel::Register(registry);
    Panels::HeroPreviewCamera::Register(registry);
    Panels::SkinPreviewItem::Register(registry);
    Panels::SkinScrollSnap::Register(registry);
    Panels::SkinPanel::Register(registry);
    Panels::InGamePanel::Register(registry);
}
}  // namespace Tarrowin
