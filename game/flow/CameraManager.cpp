/*
 * Moves and zooms the camera through tasks and, between them, through LateUpdate, which pins the
 * camera's y to the hero. A level change stops whatever runs, forgets the hero, searches for the
 * new one and glides to it. The flags isInSmoothTransition and isVictoryCloseup keep LateUpdate
 * off the camera while a task moves it, and isZoomTransition keeps it off the size alone. A
 * stopped task never reaches its closing lines, so the flags and control blocks it would have
 * cleared there must be cleared around StopAllTasks.
 */
#include "flow/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/Hero.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "flow/LevelManager.h"
#include "flow/PlayerControlAggregator.h"

namespace Tarrowin::Managers {
namespace {

// Starts and ends with zero speed: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 gives 0.5. The clamp
// keeps a t outside 0..1 from overshooting either end.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 Ease(const glm::vec3& from, const glm::vec3& to, float t) { return from + (to - from) * SmoothStep(t); }
float Ease(float from, float to, float t) { return from + (to - from) * SmoothStep(t); }

// The tolerance is a millionth of the larger magnitude, so 5 and 5.000001 count as equal. The tiny
// floor is for two zeros: the comparison is strict, and 0 < 0 would call them different.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

// Does not look for the hero itself; the search begins with the level change event subscribed to
// here.
void CameraManager::Start() {
    FindCamera();
    if (engine::Camera* camera = cameraComponent.Get()) camera->SetOrthographicSize(defaultOrthographicSize);
    levelChangedSubscription = LevelManager::OnLevelChanged.SubscribeScoped([this](int index) { OnLevelChanged(index); });
    // All pictures are hidden first, so one left active in the scene cannot show together with
    // picture 0.
    for (const auto& background : backgroundImages)
        if (background) background->SetActive(false);
    if (!backgroundImages.empty() && backgroundImages[0]) {
        backgroundImages[0]->SetActive(true);
        currentBackgroundIndex = 0;
    }
}

// Searches only while no camera is held, so methods can call it before each use.
void CameraManager::FindCamera() {
    if (cameraComponent) return;
    cameraComponent.Reset(GetComponentInChildren<engine::Camera>(true));
}

// Drops everything tied to the old level before the search for the new hero begins. A victory
// close-up keeps its flag and its block here; ResetCameraToNormal lifts those.
void CameraManager::OnLevelChanged(int levelIndex) {
    isInitialTransition = false;
    // StopAllTasks alone would end the zoom but leave isZoomTransition set, and LateUpdate would
    // stop restoring the size.
    ForceEndZoomTransition();
    // A glide cut short here would leave its block behind, and with no new glide to lift it the
    // player could never steer again.
    ForceEndCameraTransitionBlock();
    // Also ends a hero search still pending from the previous level, so two retry chains cannot
    // run side by side. It has to come before the new search is started.
    StopAllTasks();
    customMoveCoroutine.Reset();
    findPlayerRetryCount = 0;
    ForgetPlayer();
    UpdateBackgroundForLevel(levelIndex);
    StartTask(DelayedHeroSearch(0.1f));
}

engine::Task CameraManager::DelayedHeroSearch(float delay) {
    co_await engine::Seconds{delay};
    FindPlayer();
}

// Tries the hero's instance, then a scene search by type, then the object's name, then its tag. A
// failed try schedules the next one 0.5 s later. With 10 retries there are 11 searches after a
// level change, at about 0.1 s, 0.6 s and so on up to 5.1 s, and then one warning.
void CameraManager::FindPlayer() {
    engine::Scene* scene = engine::Scene::Active();
    Characters::Hero* hero = Characters::Hero::Instance();
    if (!hero && scene) hero = scene->FindObjectOfType<Characters::Hero>();
    if (hero) {
        SetPlayerTransform(&hero->GetTransform());
    } else if (scene) {
        engine::GameObject* player = scene->Find("Tarrowin");
        if (!player) player = scene->FindWithTag("Player");
        if (player) SetPlayerTransform(&player->GetTransform());
    }
    if (!playerTransform) {
        if (findPlayerRetryCount < MAX_RETRY_COUNT) {
            ++findPlayerRetryCount;
            StartTask(DelayedHeroSearch(0.5f));
        } else {
            engine::Log::Warning(
                "[CameraManager] 已达到最大重试次数，仍未找到主角。如果当前关卡需要主角，请检查关卡预制体中是否包含Hero组件。");
        }
        return;
    }
    findPlayerRetryCount = 0;
    // With following locked the hero is still remembered, but the camera stays where it is.
    if (!isFollowLocked) StartHeroGlide();
}

// Null clears both references, which also pauses the following in LateUpdate.
void CameraManager::SetPlayerTransform(engine::Transform* transform) {
    playerTransform.Reset(transform);
    heroComponent.Reset(transform ? transform->GetComponent<Characters::Hero>() : nullptr);
}

void CameraManager::ForgetPlayer() {
    playerTransform.Reset();
    heroComponent.Reset();
}

// Only y changes: from (0, 2, -10) with the hero at y = 6 the target is (0, 6, -10), and halfway
// through the duration the camera is at y = 4. The hero's height is read once, here; if it moves
// during the glide, LateUpdate closes the gap afterwards.
void CameraManager::StartHeroGlide() {
    originalPosition = GetTransform().Position();
    targetPosition = glm::vec3(originalPosition.x, playerTransform->Position().y, originalPosition.z);
    const float duration = isInitialTransition ? initialTransitionDuration : levelSwitchTransitionDuration;
    BeginTransitionBlock();
    StartTask(HeroGlide(duration));
}

// A duration of zero skips the loop, so the division inside it never sees a zero.
engine::Task CameraManager::HeroGlide(float duration) {
    // Ends in the frame that reaches the duration, so control returns without a spare frame.
    for (float elapsed = engine::Time::DeltaTime(); elapsed < duration; elapsed += engine::Time::DeltaTime()) {
        GetTransform().SetPosition(Ease(originalPosition, targetPosition, elapsed / duration));
        co_await engine::NextFrame{};
    }
    GetTransform().SetPosition(targetPosition);
    EndTransitionBlock();
}

// The flag is set before the event, so a listener that asks IsInSmoothTransition already gets
// true. Each call needs one EndTransitionBlock, from the glide's last lines or from
// ForceEndCameraTransitionBlock.
void CameraManager::BeginTransitionBlock() {
    isInSmoothTransition = true;
    OnCameraTransitionStateChanged(true);
    if (PlayerControlAggregator* gate = PlayerControlAggregator::TryGet()) gate->AddBlock(PlayerControlAggregator::Block_CameraTransition);
}

void CameraManager::EndTransitionBlock() {
    isInSmoothTransition = false;
    OnCameraTransitionStateChanged(false);
    if (PlayerControlAggregator* gate = PlayerControlAggregator::TryGet())
        gate->RemoveBlock(PlayerControlAggregator::Block_CameraTransition);
}

// Does nothing without a glide, so the event does not report an end that had no start. It leaves
// the glide's task running; callers stop that themselves.
void CameraManager::ForceEndCameraTransitionBlock() {
    if (isInSmoothTransition) EndTransitionBlock();
}

// Replaces any task in progress, including a hero search that is still waiting. The z of the given
// position is ignored. Once the glide ends, LateUpdate puts y back on the hero unless following is
// locked or no hero is known.
void CameraManager::SmoothMoveToPosition(const glm::vec3& position, float duration) {
    FindCamera();
    ForceEndCameraTransitionBlock();
    StopAllTasks();
    gameplayZoomCoroutine.Reset();
    // StopAllTasks has just ended any zoom before it could clear this flag.
    isZoomTransition = false;
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 to(position.x, position.y, from.z);
    BeginTransitionBlock();
    customMoveCoroutine = StartTask(CustomMove(from, to, duration));
}

// The vectors are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first wait.
engine::Task CameraManager::CustomMove(glm::vec3 from, glm::vec3 to, float duration) {
    // Keeps the divisor above zero for a zero or negative duration; such a move normally lands at
    // once.
    const float length = std::max(duration, 0.0001f);
    for (float elapsed = engine::Time::DeltaTime(); elapsed < length; elapsed += engine::Time::DeltaTime()) {
        GetTransform().SetPosition(Ease(from, to, elapsed / length));
        co_await engine::NextFrame{};
    }
    GetTransform().SetPosition(to);
    EndTransitionBlock();
    customMoveCoroutine.Reset();
}

// Refuses, with a warning, when there is no hero, no camera or a close-up already on. The checks
// come before anything is stopped, so a refused call leaves a running glide alone.
void CameraManager::StartVictoryCloseup() {
    if (!playerTransform) {
        engine::Log::Warning("[CameraManager] 无法开始胜利特写：主角Transform未找到");
        return;
    }
    FindCamera();
    if (!cameraComponent) {
        engine::Log::Warning("[CameraManager] 无法开始胜利特写：摄像机组件未找到");
        return;
    }
    if (isVictoryCloseup) {
        engine::Log::Warning("[CameraManager] 无法开始胜利特写：已经在特写状态");
        return;
    }
    ForceEndCameraTransitionBlock();
    ForceEndZoomTransition();
    StopAllTasks();
    customMoveCoroutine.Reset();
    // ResetCameraToNormal takes y and z from this later, and the close-up keeps its z throughout.
    originalCameraPosition = GetTransform().Position();
    OnVictoryCloseupStateChanged(true);
    if (PlayerControlAggregator* gate = PlayerControlAggregator::TryGet()) gate->AddBlock(PlayerControlAggregator::Block_VictoryCloseup);
    StartTask(VictoryCloseupSequence());
}

// Eases position and size together: from size 5 to 2 over 1.2 s, the size is 3.5 after 0.6 s.
// isVictoryCloseup stays true after the last line, so the camera holds the close-up until
// ResetCameraToNormal.
engine::Task CameraManager::VictoryCloseupSequence() {
    isVictoryCloseup = true;
    engine::Camera* camera = cameraComponent.Get();
    const float startSize = camera ? camera->OrthographicSize() : defaultOrthographicSize;
    // Starts at the camera's own x and y, so the view stays centred there if the hero is gone
    // before the first step. Later it holds the hero's last known position.
    glm::vec2 hero(originalCameraPosition);
    for (float elapsed = engine::Time::DeltaTime(); elapsed < victoryCloseupDuration;
         elapsed += engine::Time::DeltaTime()) {
        const float t = elapsed / victoryCloseupDuration;
        // The target moves with the hero, wherever its ragdoll or landing takes it.
        if (playerTransform) hero = glm::vec2(playerTransform->Position());
        const glm::vec3 target(hero, originalCameraPosition.z);
        GetTransform().SetPosition(Ease(originalCameraPosition, target, t));
        // The camera is fetched again for each step because it may have been destroyed during the
        // wait.
        if ((camera = cameraComponent.Get())) camera->SetOrthographicSize(Ease(startSize, victoryCloseupSize, t));
        co_await engine::NextFrame{};
    }
    if (playerTransform) hero = glm::vec2(playerTransform->Position());
    GetTransform().SetPosition(glm::vec3(hero, originalCameraPosition.z));
    if ((camera = cameraComponent.Get())) camera->SetOrthographicSize(victoryCloseupSize);
}

// Undoes StartVictoryCloseup and does nothing when no close-up is on. Tasks are stopped first,
// otherwise a close-up still easing would overwrite the restored position and size in the next
// frame.
void CameraManager::ResetCameraToNormal() {
    if (!isVictoryCloseup || !cameraComponent) return;
    ForceEndZoomTransition();
    StopAllTasks();
    customMoveCoroutine.Reset();
    ForceEndCameraTransitionBlock();
    cameraComponent->SetOrthographicSize(defaultOrthographicSize);
    // Levels are built around x = 0, whatever x the close-up started from.
    GetTransform().SetPosition(glm::vec3(0.0f, originalCameraPosition.y, originalCameraPosition.z));
    isVictoryCloseup = false;
    OnVictoryCloseupStateChanged(false);
    if (PlayerControlAggregator* gate = PlayerControlAggregator::TryGet())
        gate->RemoveBlock(PlayerControlAggregator::Block_VictoryCloseup);
}

// Follows in y only; x and z stay as the last glide or reset left them. A locked follow pauses the
// size handling below as well.
void CameraManager::LateUpdate() {
    engine::Transform* player = playerTransform.Get();
    if (!player || isInSmoothTransition || isVictoryCloseup || isFollowLocked) return;
    glm::vec3 position = GetTransform().Position();
    position.y = player->Position().y;
    GetTransform().SetPosition(position);
    // Written each frame, so a size stored while a glide or close-up was on takes effect as soon
    // as that is over.
    if (engine::Camera* camera = cameraComponent.Get(); camera && !isZoomTransition)
        camera->SetOrthographicSize(hasGameplayZoomOverride ? gameplayOverrideSize : defaultOrthographicSize);
}

// Takes effect at once unless a glide or close-up is on; then the values are only stored for
// LateUpdate. When the override is lifted, size is ignored and the default returns.
void CameraManager::SetGameplayZoomOverride(bool overridden, float size) {
    FindCamera();
    ForceEndZoomTransition();
    hasGameplayZoomOverride = overridden;
    if (overridden) gameplayOverrideSize = size;
    if (engine::Camera* camera = cameraComponent.Get(); camera && !isInSmoothTransition && !isVictoryCloseup)
        camera->SetOrthographicSize(overridden ? gameplayOverrideSize : defaultOrthographicSize);
}

// During a close-up, or without a camera, it only records the request. Otherwise it replaces a
// running zoom and starts from the size the camera has now, so reversing halfway causes no jump.
void CameraManager::SmoothGameplayZoomOverride(bool overridden, float size, float duration) {
    engine::Camera* camera = cameraComponent.Get();
    if (isVictoryCloseup || !camera) {
        hasGameplayZoomOverride = overridden;
        if (overridden) gameplayOverrideSize = size;
        return;
    }
    ForceEndZoomTransition();
    const float target = overridden ? size : defaultOrthographicSize;
    // A very short duration, or a size already at the target, needs no task and is applied
    // directly.
    if (duration > 0.0001f && !Approximately(camera->OrthographicSize(), target)) {
        gameplayZoomCoroutine = StartTask(GameplayZoom(overridden, camera->OrthographicSize(), target, duration));
    } else {
        SetGameplayZoomOverride(overridden, target);
    }
}

// The override is recorded before the easing, so a zoom cut short still leaves LateUpdate the
// right final size. A close-up that begins meanwhile ends the loop and keeps the size for itself.
engine::Task CameraManager::GameplayZoom(bool overridden, float from, float to, float duration) {
    isZoomTransition = true;
    hasGameplayZoomOverride = overridden;
    if (overridden) gameplayOverrideSize = to;
    for (float elapsed = engine::Time::DeltaTime(); elapsed < duration && !isVictoryCloseup;
         elapsed += engine::Time::DeltaTime()) {
        if (engine::Camera* camera = cameraComponent.Get()) camera->SetOrthographicSize(Ease(from, to, elapsed / duration));
        co_await engine::NextFrame{};
    }
    if (!isVictoryCloseup)
        if (engine::Camera* camera = cameraComponent.Get()) camera->SetOrthographicSize(to);
    if (!overridden) {
        hasGameplayZoomOverride = false;
        gameplayOverrideSize = defaultOrthographicSize;
    }
    gameplayZoomCoroutine.Reset();
    isZoomTransition = false;
}

// Leaves the size where the zoom had brought it; LateUpdate or the caller sets the next one.
void CameraManager::ForceEndZoomTransition() {
    StopTask(gameplayZoomCoroutine);
    isZoomTransition = false;
}

// Takes a level number counted from 1: with 10 levels per picture, 10 gives 0 and 11 gives 1. Past
// the last picture it falls back to 0.
int CameraManager::CalculateBackgroundIndex(int levelNumber) const {
    if (levelsPerBackground == 0) return 0;
    const int index = (levelNumber - 1) / levelsPerBackground;
    return index < static_cast<int>(backgroundImages.size()) ? index : 0;
}

// Takes an index counted from 0, hence no subtraction: 9 gives 0 and 10 gives 1, the same pictures
// as levels 10 and 11 in CalculateBackgroundIndex.
void CameraManager::UpdateBackgroundForLevel(int levelIndex) {
    if (backgroundImages.empty()) return;
    int index = levelsPerBackground == 0 ? 0 : levelIndex / levelsPerBackground;
    if (index >= static_cast<int>(backgroundImages.size())) index = 0;
    if (index != currentBackgroundIndex) SwitchBackground(index);
}

// An index out of range is ignored before the current picture is hidden, so a bad request cannot
// leave the screen without one.
void CameraManager::SwitchBackground(int index) {
    if (index == currentBackgroundIndex) return;
    if (index < 0 || index >= static_cast<int>(backgroundImages.size())) return;
    if (currentBackgroundIndex >= 0 && currentBackgroundIndex < static_cast<int>(backgroundImages.size()))
        if (const auto& current = backgroundImages[currentBackgroundIndex]) current->SetActive(false);
    if (const auto& next = backgroundImages[index]) next->SetActive(true);
    currentBackgroundIndex = index;
}

// The level callback captures this, so the subscription must not outlive the object.
void CameraManager::OnDestroy() {
    MonoSingleton::OnDestroy();
    engine::Log::Info("[CameraManager] 正在销毁CameraManager");
    StopAllTasks();
    levelChangedSubscription.Reset();
    ForgetPlayer();
}

void CameraManager::OnApplicationQuit() {
    MonoSingleton::OnApplicationQuit();
    StopAllTasks();
    ForgetPlayer();
}

// A static member, so it can name the private fields. The strings are the names the registry knows
// them by and do not follow a renamed member on their own.
void CameraManager::Register(engine::TypeRegistry& registry) {
    registry.Register<CameraManager>("Tarrowin::Managers::CameraManager")
        .Field("initialTransitionDuration", &CameraManager::initialTransitionDuration)
        .Field("levelSwitchTransitionDuration", &CameraManager::levelSwitchTransitionDuration)
        .Field("victoryCloseupSize", &CameraManager::victoryCloseupSize)
        .Field("victoryCloseupDuration", &CameraManager::victoryCloseupDuration)
        .Field("isFollowLocked", &CameraManager::isFollowLocked)
        .Field("gameplayOverrideSize", &CameraManager::gameplayOverrideSize)
        .Field("defaultOrthographicSize", &CameraManager::defaultOrthographicSize)
        .Field("backgroundImages", &CameraManager::backgroundImages)
        .Field("levelsPerBackground", &CameraManager::levelsPerBackground);
}

}  // namespace Tarrowin::Managers
