/*
 * Holds what the tutorials must remember between coroutine steps. The texts, times and anchored
 * positions are the tunable part that Register exposes; the rest is runtime state filled by Awake
 * and the running sequences. Tasks and tweens are kept as members so that a replay, an early close
 * or OnDestroy can stop them. Scene objects are held through Ref and tested before use, because
 * they may be gone after a wait.
 */
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters {
class Hero;
}

namespace Tarrowin::Managers {

// The two guided moments: the first level's drag lesson, in which two taps move the hero for
// the player while a finger shows the drag, and the panel that introduces the rescue levels
// once per installation.
class TutorialManager : public Framework::MonoSingleton<TutorialManager> {
public:
    static constexpr const char* SPECIAL_RESCUE_TUTORIAL_SHOWN_KEY = "SpecialRescueTutorialShown";

    // Turns false once play is handed back, while the final tip may still be on screen.
    bool IsTutorialPlaying() const { return isTutorialPlaying; }
    bool HasShownSpecialRescueTutorial() const { return hasShownSpecialRescueTutorial; }

    // True when the lesson started; false for levels other than index 0, after a first showing or
    // without a panel.
    bool TryShowTutorial(int levelIndex);
    void ResetTutorialForNewLevel();
    void ShowTutorial();
    void CloseTutorial();
    // A sequence the caller runs and may wait on; it ends at once when shown before.
    engine::Task TryShowSpecialRescueTutorial();
    void CloseSpecialRescueTutorial();
    // For a rescue intro cut short: the panel slides out and the tutorial's hold is lifted.
    void StopSpecialRescueTutorial();

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task FirstLevelSequence();
    engine::Task WaitForTouch();
    engine::Task WaitWhileHeroMoves(float maxSeconds);
    engine::Task ArrowUpdate(glm::vec2 target, const bool* stop);
    engine::Task ClosingWait();
    engine::Task AutoClose();
    static bool TouchedThisFrame();
    void TakeControl();
    void RestoreControl();
    void SetHint(engine::Text* text, const std::string& content);
    void ShowHint(engine::Text* text);
    void HideHint(engine::Text* text);
    engine::Sequence StartSwing(engine::Text* text, glm::vec3& rememberedScale);
    void EndSwing(engine::Sequence& swing, engine::Text* text, const glm::vec3& rememberedScale);
    void StartFingerLoop(glm::vec2 target);
    void StopFinger();
    void SlidePanelTo(glm::vec2 position, float duration, engine::Ease ease, bool hideAtEnd);

    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::RectTransform> fingerIcon;
    engine::Ref<engine::Text> tipText;
    std::string tipContent = "DRAG TO AIM";
    std::string secondTipContent = "DRAG TO AIM AGAIN";
    engine::Ref<engine::Text> finalTipText;
    std::string finalTipContent = "START TRYING TO PLAY";
    engine::Ref<engine::GameObject> specialRescueTutorialPanel;
    // AutoClose counts this from the moment the slide-in starts, so with the defaults the panel
    // rests in place for about 3.0 - 0.6 = 2.4 s before it leaves.
    float specialTutorialAutoCloseDelay = 3.0f;
    float specialPanelSlideInDuration = 0.6f;
    float specialPanelSlideOutDuration = 0.4f;
    // Added to the resting y for the start of the slide-in and the end of the slide-out.
    float specialPanelOffScreenOffset = 1500.0f;
    float tipShakeHalfDuration = 0.4f;
    // Share of the width: 0.06 swings x between 0.94 and 1.06.
    float tipShakeAmplitudeX = 0.06f;
    float secondTipShakeSpeedMultiplier = 1.6f;
    float fingerFadeDuration = 0.3f;
    float fingerMoveDuration = 2.0f;
    float preDelay = 0.2f;
    float postDelay = 0.2f;
    glm::vec2 fingerStartAnchoredPos{0.0f, 0.0f};
    glm::vec2 fingerTargetAnchoredPos{220.0f, 220.0f};
    glm::vec2 fingerSecondTargetAnchoredPos{320.0f, 120.0f};
    // The hero's moves follow these two vectors, normalised in Awake; they are not derived from
    // the finger targets above.
    glm::vec2 firstMoveDirection{1.0f, 1.0f};
    glm::vec2 secondMoveDirection{1.0f, 1.0f};
    bool hasShownTutorialThisLevel = false;
    bool isTutorialPlaying = false;
    bool hasShownSpecialRescueTutorial = false;

    engine::TaskHandle specialAutoCloseTask;
    engine::Ref<engine::RectTransform> specialPanelRect;
    glm::vec2 specialPanelRestingPos{0.0f};
    engine::Tween specialPanelTween;
    // True from the panel's appearance until its sequence ends or StopSpecialRescueTutorial cuts
    // it short.
    bool specialPanelShowing = false;
    engine::Ref<engine::CanvasGroup> fingerGroup;
    engine::Ref<engine::CanvasGroup> finalTipGroup;
    engine::Ref<Characters::Hero> cachedHero;
    glm::vec3 firstMoveDir3{0.0f};
    glm::vec3 secondMoveDir3{0.0f};
    engine::Sequence fingerLoop;
    engine::Sequence tipSwing;
    engine::Sequence finalTipSwing;
    glm::vec3 tipScale{1.0f};
    glm::vec3 finalTipScale{1.0f};
    // The ArrowUpdate tasks read these two flags through a pointer, so they have to live in the
    // manager and not among a coroutine's locals.
    bool stopFirstArrow = false;
    bool stopSecondArrow = false;
    engine::TaskHandle firstLevelTask;
    engine::TaskHandle closingTask;
};

}  // namespace Tarrowin::Managers
