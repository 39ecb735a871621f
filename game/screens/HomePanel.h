/*
 * Declares the home screen singleton and the state that its starts, hints and red dot keep between
 * calls. Other screens read canControlPlayer, or subscribe to the static event that reports it,
 * and can trigger a start from outside. Tweens and subscriptions are stored as members so that
 * later calls can stop them.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "foundation/MonoSingleton.h"

namespace engine {
// Named only through Ref, pointer or reference here. Tween, Sequence, Ease and Subscription are
// members by value and need their full headers.
class Button;
class GameObject;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// The home screen over the loaded level: starting a level fades it out and hands control to
// the player; the game-state machine brings it back with ResetHomePanel.
class HomePanel : public Framework::MonoSingleton<HomePanel> {
public:
    static constexpr float RED_DOT_MIN_SCALE = 0.9f;
    static constexpr float RED_DOT_MAX_SCALE = 1.1f;
    static constexpr float RED_DOT_BREATH_DURATION = 0.5f;

    // Raised with every new value of canControlPlayer, and by the automatic starts.
    static inline engine::Event<bool> OnPlayerControlStateChanged;

    bool CanControlPlayer() const { return canControlPlayer; }
    // Returns the live list by reference, not a copy. It is empty until Awake has run and may
    // contain empty Refs.
    const std::vector<engine::Ref<engine::GameObject>>& UiElementsToHide() const { return uiElementsToHide; }

    void ResetHomePanel();
    // Takes the same path as a tap, so it is ignored while the player has control or a start is
    // fading.
    void TriggerStartGame() { OnStartGameButtonClicked(); }
    void SetLevelName(const std::string& levelName);
    void PlaySpecialLevelNameHint();
    void StopSpecialLevelNameHint();
    // Does not check that the mode is unlocked, unlike the button handler.
    void StartVerticalModeDirectly();
    // An empty value means the stored record is read; a given value is shown without being saved
    // here.
    void UpdateVerticalModeBestHeightDisplay(std::optional<int> overrideHeight = std::nullopt);

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetCanControlPlayer(bool value);
    void ShowHomeUI();
    void SetMainButtonsInteractable(bool interactable);
    void OnStartGameButtonClicked();
    void OnGameStartUIHidden();
    void OnSettingsButtonClicked();
    void OnSkinButtonClicked();
    void OnShopButtonClicked();
    void OnCheckInButtonClicked();
    void OnVerticalModeButtonClicked();
    void OnVerticalModeUnlockButtonClicked();
    void HandleVerticalModeStart();
    void StartVerticalMode();
    void UpdateVerticalModeLockState();
    void UpdateVerticalModeUnlockLevelDisplay();
    void UpdateCheckInRedDot();
    void StopRedDotBreath();
    void OnLevelChanged(int levelIndex);
    void AttachListeners();
    void DetachListeners();

    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> skinButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> checkInButton;
    engine::Ref<engine::GameObject> checkInRedDot;
    engine::Ref<engine::Button> verticalModeButton;
    engine::Ref<engine::GameObject> verticalModeLockMask;
    engine::Ref<engine::Button> verticalModeUnlockButton;
    engine::Ref<engine::Text> verticalModeUnlockLevelText;
    engine::Ref<engine::Text> verticalModeBestHeightText;
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::GameObject> gameStartPanel;
    // Change this through SetCanControlPlayer, or listeners and the aggregator will not hear of
    // it.
    bool canControlPlayer = false;
    bool startFadeRunning = false;  // a start is fading the home screen out
    std::vector<engine::Ref<engine::GameObject>> uiElementsToHide;
    float specialHintScaleMultiplier = 1.15f;
    float specialHintPulseDuration = 0.8f;
    engine::Ease specialHintEase = engine::Ease::InOutSine;
    engine::Sequence levelNamePulseSequence;
    // Holds the label's real scale only once originalLevelNameScaleCaptured is true; until then it
    // is a placeholder of 1.
    glm::vec3 originalLevelNameScale{1.0f, 1.0f, 1.0f};
    bool originalLevelNameScaleCaptured = false;
    engine::Tween redDotBreathTween;
    // The handlers behind these capture the panel's raw pointer, so they must not outlive it.
    engine::Subscription levelChangedSubscription;
    engine::Subscription checkInStatusSubscription;
};

}  // namespace Tarrowin::Panels
