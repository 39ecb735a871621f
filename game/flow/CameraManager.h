/*
 * Declares the camera's control surface and the state its tasks and LateUpdate share. The three
 * flags for glide, close-up and zoom decide who may write position and size in a frame, and the
 * task handles let a newer request replace a running one. Other code can poll the flags or listen
 * to the two static events, which need no instance.
 */
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters { class Hero; }

namespace Tarrowin::Managers {

// Drives the game's single orthographic camera: follows the hero vertically, glides to it after
// each level load, glides anywhere on request, zooms in for the victory close-up and switches the
// background picture every few levels. Glides and the close-up block player control.
class CameraManager : public Framework::MonoSingleton<CameraManager> {
public:
    // Counts the searches after the first one, so a level gets 11 in all.
    static constexpr int MAX_RETRY_COUNT = 10;

    static inline engine::Event<bool> OnVictoryCloseupStateChanged;    // true at the start, false at the end
    static inline engine::Event<bool> OnCameraTransitionStateChanged;  // true when a glide starts, false when it ends

    void SetPlayerTransform(engine::Transform* transform);
    // While locked, LateUpdate leaves position and size alone and a found hero starts no glide.
    // Requested glides and the close-up still run.
    void SetFollowLocked(bool locked) { isFollowLocked = locked; }
    bool IsFollowLocked() const { return isFollowLocked; }
    void SmoothMoveToPosition(const glm::vec3& position, float duration);
    void StartVictoryCloseup();
    void ResetCameraToNormal();
    float GetVictoryCloseupDuration() const { return victoryCloseupDuration; }
    void SetGameplayZoomOverride(bool overridden, float size);
    void SmoothGameplayZoomOverride(bool overridden, float size, float duration);
    // Holds until a level change works out a different index.
    void SetBackground(int index) { SwitchBackground(index); }
    int GetCurrentBackgroundIndex() const { return currentBackgroundIndex; }
    // Expects a level number counted from 1, not the index that the level change event carries.
    int CalculateBackgroundIndex(int levelNumber) const;
    void ForceEndZoomTransition();
    void ForceEndCameraTransitionBlock();

    bool IsInSmoothTransition() const { return isInSmoothTransition; }
    bool IsVictoryCloseup() const { return isVictoryCloseup; }
    bool IsZoomTransition() const { return isZoomTransition; }
    engine::Transform* PlayerTransform() const { return playerTransform.Get(); }
    engine::Camera* CameraComponent() const { return cameraComponent.Get(); }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void OnLevelChanged(int levelIndex);
    engine::Task DelayedHeroSearch(float delay);
    void FindPlayer();
    void StartHeroGlide();
    engine::Task HeroGlide(float duration);
    engine::Task CustomMove(glm::vec3 from, glm::vec3 to, float duration);
    engine::Task VictoryCloseupSequence();
    engine::Task GameplayZoom(bool overridden, float from, float to, float duration);
    void BeginTransitionBlock();
    void EndTransitionBlock();
    void FindCamera();
    void UpdateBackgroundForLevel(int levelIndex);
    void SwitchBackground(int index);
    void ForgetPlayer();

    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<Characters::Hero> heroComponent;
    // Back to 0 on each level change and each successful search.
    int findPlayerRetryCount = 0;
    float initialTransitionDuration = 1.0f;
    float levelSwitchTransitionDuration = 0.8f;
    float victoryCloseupSize = 2.0f;
    float victoryCloseupDuration = 1.2f;
    glm::vec3 originalPosition{0.0f};
    glm::vec3 targetPosition{0.0f};
    bool isInitialTransition = true;
    // True exactly while this class holds its camera transition block;
    // ForceEndCameraTransitionBlock relies on that.
    bool isInSmoothTransition = false;
    bool isFollowLocked = false;
    bool isVictoryCloseup = false;
    // Where the camera stood when the close-up began; meaningful only from then on.
    glm::vec3 originalCameraPosition{0.0f};
    engine::Ref<engine::Camera> cameraComponent;
    engine::TaskHandle customMoveCoroutine;
    bool hasGameplayZoomOverride = false;
    // Used only while hasGameplayZoomOverride is true.
    float gameplayOverrideSize = 5.0f;
    engine::TaskHandle gameplayZoomCoroutine;
    bool isZoomTransition = false;
    float defaultOrthographicSize = 5.0f;
    // One slot per picture, and slots may be empty. With 7 slots and 10 levels each, level indexes
    // 0 to 69 are covered; from 70 on picture 0 is used.
    std::vector<engine::Ref<engine::GameObject>> backgroundImages = std::vector<engine::Ref<engine::GameObject>>(7);
    // Zero means picture 0 for all levels and also avoids a division by zero.
    int levelsPerBackground = 10;
    int currentBackgroundIndex = 0;

    // Its callback captures this, so OnDestroy resets it.
    engine::Subscription levelChangedSubscription;
};

}  // namespace Tarrowin::Managers
