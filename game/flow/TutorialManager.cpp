/*
 * Runs two scripted lessons as coroutines over engine tweens. The first-level lesson takes control
 * from the player, twice shows a gliding finger and an aiming arrow, waits for a touch and moves
 * the hero itself; then it returns control and leaves a closing tip up until the next touch. The
 * rescue panel slides in, waits and slides out. Both lessons share one control block, added by
 * TakeControl and lifted by RestoreControl. Awake must run first, since it caches the canvas
 * groups, the panel's resting place and the move directions.
 */
#include "flow/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "characters/Hero.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/PlayerControlAggregator.h"
#include "foundation/UIShowManager.h"
#include "screens/HomePanel.h"

namespace Tarrowin::Managers {
namespace {

// Upper limits on waiting for the hero's move, so that a move which does not end cannot hold up
// the lesson.
constexpr float kFirstMoveWaitSeconds = 2.0f;
constexpr float kSecondMoveWaitSeconds = 2.5f;
constexpr float kFingerFadeOutSeconds = 0.2f;
constexpr float kFingerPauseSeconds = 0.3f;
constexpr float kFinalTipFadeSeconds = 0.5f;
// Keeps a configured speed factor of zero or less from freezing the swing.
constexpr float kMinSwingTimeScale = 0.01f;

// Unit vector in the z = 0 plane: (1, 1) becomes about (0.707, 0.707, 0). A vector of length 1e-5
// or less gives zero, which avoids dividing by almost nothing.
glm::vec3 Direction3(glm::vec2 direction) {
    const float length = glm::length(direction);
    return length > 1e-5f ? glm::vec3(direction / length, 0.0f) : glm::vec3(0.0f);
}

engine::CanvasGroup& GroupOf(engine::GameObject& object) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
    return object.AddComponent<engine::CanvasGroup>();
}

engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float duration) {
    // The tween can outlive the group, so the lambdas hold a Ref and test it: with the group gone
    // the getter gives 0 and the setter does nothing.
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tween::To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->SetAlpha(a);
                                    },
                                    to, duration, group);
}

}  // namespace

void TutorialManager::Awake() {
    MonoSingleton::Awake();
    if (auto* panel = tutorialPanel.Get()) panel->SetActive(false);
    if (auto* tip = finalTipText.Get()) tip->GetGameObject().SetActive(false);
    if (auto* panel = specialRescueTutorialPanel.Get()) {
        specialPanelRect.Reset(panel->GetComponent<engine::RectTransform>());
        // Read once, before a slide has moved the panel; later slides are measured from this
        // place.
        if (auto* rect = specialPanelRect.Get()) specialPanelRestingPos = rect->AnchoredPosition();
        panel->SetActive(false);
    }
    hasShownSpecialRescueTutorial = engine::Prefs().GetInt(SPECIAL_RESCUE_TUTORIAL_SHOWN_KEY, 0) == 1;
    if (auto* finger = fingerIcon.Get()) {
        engine::CanvasGroup& group = GroupOf(finger->GetGameObject());
        group.SetAlpha(0.0f);
        fingerGroup.Reset(&group);
        finger->GetGameObject().SetActive(false);
    }
    // The canvases of this engine are drawn and hit in reference pixels whatever their mode, so
    // the finger's world position is already a screen point and no UI camera is kept.
    if (auto* tip = finalTipText.Get()) {
        // This tip is switched by its active state, so its group stays opaque until ClosingWait
        // fades it. FirstLevelSequence sets the alpha back to 1 for a replay.
        engine::CanvasGroup& group = GroupOf(tip->GetGameObject());
        group.SetAlpha(1.0f);
        finalTipGroup.Reset(&group);
    }
    // Worked out once here; changing the direction fields afterwards has no effect on the moves.
    firstMoveDir3 = Direction3(firstMoveDirection);
    secondMoveDir3 = Direction3(secondMoveDirection);
}

void TutorialManager::OnDestroy() {
    MonoSingleton::OnDestroy();
    // The endless loops would otherwise go on without their manager. The kills by target also
    // catch tweens that no member holds, such as the finger's fade-out from StopFinger.
    fingerLoop.Kill();
    tipSwing.Kill();
    finalTipSwing.Kill();
    specialPanelTween.Kill();
    if (auto* finger = fingerIcon.Get()) engine::Tween::KillByTarget(*finger);
    if (auto* tip = tipText.Get()) engine::Tween::KillByTarget(tip->GetTransform());
    if (auto* tip = finalTipText.Get()) engine::Tween::KillByTarget(tip->GetTransform());
    if (auto* rect = specialPanelRect.Get()) engine::Tween::KillByTarget(*rect);
}

// Starts the lesson for level index 0, once until ResetTutorialForNewLevel clears the mark.
// Without a panel the mark stays clear, so a later call tries again.
bool TutorialManager::TryShowTutorial(int levelIndex) {
    if (levelIndex != 0 || hasShownTutorialThisLevel) return false;
    if (!tutorialPanel) {
        engine::Log::Warning("[TutorialManager] 新手教程面板未设置");
        return false;
    }
    // Set before the sequence starts, because the sequence clears it when it finds no hero; set
    // afterwards, it could stay true.
    isTutorialPlaying = true;
    ShowTutorial();
    // A lesson of an earlier start of the level is dropped, not left waiting on a gone hero.
    StopTask(firstLevelTask);
    StopTask(closingTask);
    firstLevelTask = StartTask(FirstLevelSequence());
    hasShownTutorialThisLevel = true;
    return true;
}

void TutorialManager::ResetTutorialForNewLevel() {
    // The hero may be another object in the new level; an empty reference makes FirstLevelSequence
    // look it up again.
    cachedHero.Reset();
    hasShownTutorialThisLevel = false;
}

void TutorialManager::ShowTutorial() {
    if (auto* panel = tutorialPanel.Get()) panel->SetActive(true);
}

void TutorialManager::CloseTutorial() {
    if (auto* panel = tutorialPanel.Get()) panel->SetActive(false);
}

// Tells the home panel, shuts the gate's UI side and adds the tutorial's block. RestoreControl
// undoes the three in reverse order, so the home panel hears that control is back after the gate
// has dropped the block.
void TutorialManager::TakeControl() {
    Panels::HomePanel::OnPlayerControlStateChanged(false);
    if (auto* gate = PlayerControlAggregator::TryGet()) {
        gate->SetAllowFromUI(false);
        gate->AddBlock(PlayerControlAggregator::Block_Tutorial);
    }
}

void TutorialManager::RestoreControl() {
    if (auto* gate = PlayerControlAggregator::TryGet()) {
        gate->RemoveBlock(PlayerControlAggregator::Block_Tutorial);
        gate->SetAllowFromUI(true);
    }
    Panels::HomePanel::OnPlayerControlStateChanged(true);
}

// Accepts a mouse press or the first finger, and just in the frame it lands, so a finger held down
// from before does not count as a new touch.
bool TutorialManager::TouchedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

engine::Task TutorialManager::WaitForTouch() {
    while (!TouchedThisFrame()) co_await engine::NextFrame{};
}

// Ends at once when the hero is gone or standing still, otherwise when it stops or after
// maxSeconds of summed frame time.
engine::Task TutorialManager::WaitWhileHeroMoves(float maxSeconds) {
    float waited = 0.0f;
    while (cachedHero && cachedHero->IsMoving() && waited < maxSeconds) {
        co_await engine::NextFrame{};
        waited += engine::Time::DeltaTime();
    }
}

void TutorialManager::SetHint(engine::Text* text, const std::string& content) {
    if (text) text->SetText(content);
}

void TutorialManager::ShowHint(engine::Text* text) {
    if (!text) return;
    if (UIShowManager* show = UIShowManager::Instance()) show->ShowUI(&text->GetGameObject(), 0.0f);
    else text->GetGameObject().SetActive(true);
}

void TutorialManager::HideHint(engine::Text* text) {
    if (!text) return;
    if (UIShowManager* show = UIShowManager::Instance()) show->HideUI(&text->GetGameObject(), 0.0f);
    else text->GetGameObject().SetActive(false);
}

// Endless sideways pulse of the text. With the default amplitude of 0.06 and 0.4 s per half, x
// goes from 1.0 to 1.06 and on to 0.94 in 0.8 s, and the yoyo plays it back. EndSwing needs the
// scale stored in rememberedScale.
engine::Sequence TutorialManager::StartSwing(engine::Text* text, glm::vec3& rememberedScale) {
    if (!text) return {};
    engine::Transform& transform = text->GetTransform();
    rememberedScale = transform.LocalScale();
    engine::Tween::KillByTarget(transform);
    transform.SetLocalScale(glm::vec3(1.0f));
    const float amplitude = std::fabs(tipShakeAmplitudeX);
    engine::Sequence swing = engine::Sequence::Create();
    swing
        .Append(engine::Tween::ScaleTo(transform, glm::vec3(1.0f + amplitude, 1.0f, 1.0f), tipShakeHalfDuration)
                    .SetEase(engine::Ease::InOutSine))
        .Append(engine::Tween::ScaleTo(transform, glm::vec3(1.0f - amplitude, 1.0f, 1.0f), tipShakeHalfDuration)
                    .SetEase(engine::Ease::InOutSine))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(&transform);
    return swing;
}

void TutorialManager::EndSwing(engine::Sequence& swing, engine::Text* text, const glm::vec3& rememberedScale) {
    // Killed first, or the swing would write over the restored scale.
    swing.Kill();
    if (text) text->GetTransform().SetLocalScale(rememberedScale);
}

// Repeats one drag: fade in, glide, fade out, return, pause. With the defaults a round takes 0.3 +
// 2.0 + 0.2 + 0.3 = 2.8 s. The target is an anchored position in the finger's parent.
void TutorialManager::StartFingerLoop(glm::vec2 target) {
    engine::RectTransform* finger = fingerIcon.Get();
    engine::CanvasGroup* group = fingerGroup.Get();
    if (!finger || !group) return;
    group->SetAlpha(0.0f);
    finger->SetAnchoredPosition(fingerStartAnchoredPos);
    finger->GetGameObject().SetActive(true);
    engine::Ref<engine::RectTransform> ref(finger);
    const glm::vec2 start = fingerStartAnchoredPos;
    fingerLoop.Kill();
    fingerLoop = engine::Sequence::Create();
    fingerLoop.Append(FadeGroup(group, 1.0f, fingerFadeDuration).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::To<glm::vec2>([ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.0f); },
                                             [ref](glm::vec2 p) {
                                                 if (ref) ref->SetAnchoredPosition(p);
                                             },
                                             target, fingerMoveDuration)
                    .SetEase(engine::Ease::OutQuad))
        .Append(FadeGroup(group, 0.0f, kFingerFadeOutSeconds).SetEase(engine::Ease::InQuad))
        .AppendCallback([ref, start] {
            // Moved back while transparent, so the next glide starts from the beginning without a
            // visible jump.
            if (ref) ref->SetAnchoredPosition(start);
        })
        .AppendInterval(kFingerPauseSeconds)
        .SetLoops(-1)
        .SetTarget(finger);
}

void TutorialManager::StopFinger() {
    fingerLoop.Kill();
    engine::RectTransform* finger = fingerIcon.Get();
    if (!finger) return;
    engine::Tween::KillByTarget(*finger);
    engine::Ref<engine::GameObject> object(&finger->GetGameObject());
    // Fades from whatever alpha the loop had reached, so a touch in mid-glide does not make the
    // finger blink out. The tween's target is changed from the group to the finger, which lets
    // OnDestroy find it.
    FadeGroup(fingerGroup.Get(), 0.0f, kFingerFadeOutSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(finger)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
}

// Re-aims the hero's arrow each frame until the flag behind stop turns true. It runs as its own
// task beside WaitForTouch, so the flag is how the sequence tells it to end.
engine::Task TutorialManager::ArrowUpdate(glm::vec2 target, const bool* stop) {
    engine::Ref<engine::RectTransform> finger = fingerIcon;
    if (!cachedHero || !finger) co_return;
    while (!*stop && cachedHero && finger) {
        // The anchored positions live in the finger's parent, where it glides.
        const engine::Transform* space = finger->GetTransform().Parent();
        // The fixed end point is used, not the gliding finger, and it is converted anew each frame
        // in case the parent moves. Without a parent the local point already is the world point.
        const glm::vec3 local(target, 0.0f);
        const glm::vec3 world = space ? space->TransformPoint(local) : local;
        cachedHero->ShowDirectionArrowTowardsScreenPoint(glm::vec2(world));
        co_await engine::NextFrame{};
    }
}

engine::Task TutorialManager::FirstLevelSequence() {
    // Taken before the first wait, so that the player cannot act during preDelay; the branch
    // without a hero therefore has to give it back.
    TakeControl();
    if (!cachedHero) cachedHero.Reset(Characters::Hero::Instance());
    if (!cachedHero) {
        engine::Log::Warning("[TutorialManager] 未找到主角，教程无法进行");
        isTutorialPlaying = false;
        RestoreControl();
        co_return;
    }
    SetHint(tipText.Get(), tipContent);
    ShowHint(tipText.Get());
    tipSwing = StartSwing(tipText.Get(), tipScale);
    co_await engine::Seconds{preDelay};

    // Cleared before the arrow task starts, because the task leaves its loop as soon as the flag
    // is true, and a replay finds it true from last time.
    stopFirstArrow = false;
    StartFingerLoop(fingerTargetAnchoredPos);
    StartTask(ArrowUpdate(fingerTargetAnchoredPos, &stopFirstArrow));
    co_await WaitForTouch();
    // The arrow task is told to stop before the arrow is hidden, or its next frame would show it
    // again.
    stopFirstArrow = true;
    if (cachedHero) {
        cachedHero->HideDirectionArrowForTutorial();
        StopFinger();
        // The touch sets the moment, not the direction: the hero goes along firstMoveDir3 wherever
        // the player touched.
        cachedHero->PerformMoveForTutorial(firstMoveDir3);
    }
    co_await WaitWhileHeroMoves(kFirstMoveWaitSeconds);
    co_await engine::Seconds{postDelay};

    SetHint(tipText.Get(), secondTipContent);
    tipSwing.SetTimeScale(std::max(kMinSwingTimeScale, secondTipShakeSpeedMultiplier));
    stopSecondArrow = false;
    StartFingerLoop(fingerSecondTargetAnchoredPos);
    StartTask(ArrowUpdate(fingerSecondTargetAnchoredPos, &stopSecondArrow));
    co_await WaitForTouch();
    stopSecondArrow = true;
    if (cachedHero) {
        cachedHero->HideDirectionArrowForTutorial();
        StopFinger();
        cachedHero->PerformMoveForTutorial(secondMoveDir3);
    }
    co_await WaitWhileHeroMoves(kSecondMoveWaitSeconds);
    co_await engine::Seconds{postDelay};

    HideHint(tipText.Get());
    EndSwing(tipSwing, tipText.Get(), tipScale);
    if (engine::Text* tip = finalTipText.Get()) {
        tip->SetText(finalTipContent);
        if (auto* group = finalTipGroup.Get()) group->SetAlpha(1.0f);
        tip->GetGameObject().SetActive(true);
        if (UIShowManager* show = UIShowManager::Instance()) show->ShowUI(&tip->GetGameObject(), 0.0f);
        finalTipSwing = StartSwing(tip, finalTipScale);
    }
    // Play resumes while the final tip is still up. ClosingWait is a task of its own, so the
    // lesson can end here and TryShowTutorial can stop either part.
    isTutorialPlaying = false;
    RestoreControl();
    closingTask = StartTask(ClosingWait());
}

engine::Task TutorialManager::ClosingWait() {
    co_await WaitForTouch();
    engine::Text* tip = finalTipText.Get();
    if (tip && finalTipGroup) {
        EndSwing(finalTipSwing, tip, finalTipScale);
        engine::Tween fade = FadeGroup(finalTipGroup.Get(), 0.0f, kFinalTipFadeSeconds).SetEase(engine::Ease::OutQuad);
        co_await engine::Seconds{kFinalTipFadeSeconds};
        // Fetched again after the wait, since the text may have been destroyed meanwhile.
        if ((tip = finalTipText.Get())) {
            if (UIShowManager* show = UIShowManager::Instance()) show->HideUIImmediate(&tip->GetGameObject());
            else tip->GetGameObject().SetActive(false);
        }
    }
    CloseTutorial();
}

engine::Task TutorialManager::TryShowSpecialRescueTutorial() {
    if (hasShownSpecialRescueTutorial) co_return;
    if (!specialRescueTutorialPanel) {
        engine::Log::Warning("[TutorialManager] 特殊拯救关卡教程面板未设置");
        co_return;
    }
    // Taken after the early exits, so they have nothing to undo.
    TakeControl();
    if (auto* rect = specialPanelRect.Get()) {
        specialPanelTween.Kill();
        // Moved away while still inactive, so the panel is not seen at its resting place before it
        // slides in.
        rect->SetAnchoredPosition(specialPanelRestingPos + glm::vec2(0.0f, specialPanelOffScreenOffset));
    }
    specialRescueTutorialPanel->SetActive(true);
    specialPanelShowing = true;
    SlidePanelTo(specialPanelRestingPos, specialPanelSlideInDuration, engine::Ease::OutBack, false);
    // Marked and saved as soon as the panel appears, so an intro cut short still counts as seen.
    hasShownSpecialRescueTutorial = true;
    engine::Prefs().SetInt(SPECIAL_RESCUE_TUTORIAL_SHOWN_KEY, 1);
    engine::Prefs().Save();
    StopTask(specialAutoCloseTask);
    specialAutoCloseTask = StartTask(AutoClose());
    co_await engine::Seconds{specialPanelSlideInDuration};
    co_await engine::Seconds{specialTutorialAutoCloseDelay};
    co_await engine::Seconds{specialPanelSlideOutDuration};
    specialPanelShowing = false;
    RestoreControl();
}

engine::Task TutorialManager::AutoClose() {
    co_await engine::Seconds{specialTutorialAutoCloseDelay};
    CloseSpecialRescueTutorial();
}

// The panel moves in unscaled time: it must not crawl while a slow motion runs.
void TutorialManager::SlidePanelTo(glm::vec2 position, float duration, engine::Ease ease, bool hideAtEnd) {
    engine::RectTransform* rect = specialPanelRect.Get();
    if (!rect) return;
    // One tween at a time moves the panel: a close during the slide-in takes over from where the
    // panel is.
    specialPanelTween.Kill();
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Ref<engine::GameObject> panel = specialRescueTutorialPanel;
    const glm::vec2 resting = specialPanelRestingPos;
    specialPanelTween = engine::Tween::To<glm::vec2>([ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.0f); },
                                                     [ref](glm::vec2 p) {
                                                         if (ref) ref->SetAnchoredPosition(p);
                                                     },
                                                     position, duration, rect)
                            .SetEase(ease)
                            .SetUpdate(true);
    if (hideAtEnd)
        specialPanelTween.OnComplete([panel, ref, resting] {
            // Hidden first and then put back, so the jump to the resting place is not seen.
            if (panel) panel->SetActive(false);
            if (ref) ref->SetAnchoredPosition(resting);
        });
}

void TutorialManager::CloseSpecialRescueTutorial() {
    // Cancels a pending automatic close, which would otherwise slide the panel out a second time
    // after an early close.
    StopTask(specialAutoCloseTask);
    engine::GameObject* panel = specialRescueTutorialPanel.Get();
    if (!panel) return;
    if (!specialPanelRect) {
        panel->SetActive(false);
        return;
    }
    SlidePanelTo(specialPanelRestingPos + glm::vec2(0.0f, specialPanelOffScreenOffset), specialPanelSlideOutDuration,
                 engine::Ease::InBack, true);
}

void TutorialManager::StopSpecialRescueTutorial() {
    // A call after the sequence has ended does nothing; without this test it could lift the block
    // that the first-level lesson holds.
    if (!specialPanelShowing) return;
    specialPanelShowing = false;
    CloseSpecialRescueTutorial();
    if (auto* gate = PlayerControlAggregator::TryGet()) gate->RemoveBlock(PlayerControlAggregator::Block_Tutorial);
    // Play is handed back only where the home screen had given it; behind the home screen it
    // stays with the home screen.
    const Panels::HomePanel* home = Panels::HomePanel::TryGet();
    if (home && home->CanControlPlayer()) RestoreControl();
}

void TutorialManager::Register(engine::TypeRegistry& registry) {
    // Just the configurable members are listed; runtime state such as tweens, tasks and cached
    // references stays out.
    registry.Register<TutorialManager>("Tarrowin::Managers::TutorialManager")
        .Field("tutorialPanel", &TutorialManager::tutorialPanel)
        .Field("fingerIcon", &TutorialManager::fingerIcon)
        .Field("tipText", &TutorialManager::tipText)
        .Field("tipContent", &TutorialManager::tipContent)
        .Field("secondTipContent", &TutorialManager::secondTipContent)
        .Field("finalTipText", &TutorialManager::finalTipText)
        .Field("finalTipContent", &TutorialManager::finalTipContent)
        .Field("specialRescueTutorialPanel", &TutorialManager::specialRescueTutorialPanel)
        .Field("specialTutorialAutoCloseDelay", &TutorialManager::specialTutorialAutoCloseDelay)
        .Field("specialPanelSlideInDuration", &TutorialManager::specialPanelSlideInDuration)
        .Field("specialPanelSlideOutDuration", &TutorialManager::specialPanelSlideOutDuration)
        .Field("specialPanelOffScreenOffset", &TutorialManager::specialPanelOffScreenOffset)
        .Field("tipShakeHalfDuration", &TutorialManager::tipShakeHalfDuration)
        .Field("tipShakeAmplitudeX", &TutorialManager::tipShakeAmplitudeX)
        .Field("secondTipShakeSpeedMultiplier", &TutorialManager::secondTipShakeSpeedMultiplier)
        .Field("fingerFadeDuration", &TutorialManager::fingerFadeDuration)
        .Field("fingerMoveDuration", &TutorialManager::fingerMoveDuration)
        .Field("preDelay", &TutorialManager::preDelay)
        .Field("postDelay", &TutorialManager::postDelay)
        .Field("fingerStartAnchoredPos", &TutorialManager::fingerStartAnchoredPos)
        .Field("fingerTargetAnchoredPos", &TutorialManager::fingerTargetAnchoredPos)
        .Field("fingerSecondTargetAnchoredPos", &TutorialManager::fingerSecondTargetAnchoredPos)
        .Field("firstMoveDirection", &TutorialManager::firstMoveDirection)
        .Field("secondMoveDirection", &TutorialManager::secondMoveDirection);
}

}  // namespace Tarrowin::Managers
