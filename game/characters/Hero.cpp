/*
 * Carries a character in straight flights from one level surface to the next. Touches are read
 * each frame into an aim; the release casts a ray that picks an end point and an animation, and
 * the fixed step then moves the body there, lands it and pins it briefly. A single motion value
 * decides which of these paths may run, and the target position exists only between launch and
 * stop. Strikes, repels and death cut into that cycle and share slow-motion ids that have to be
 * handed back. Start must have found the body and colliders first.
 */
#include "characters/Hero.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <nlohmann/json.hpp>

#include "characters/GhostAfterimageController.h"
#include "characters/HitEffectPool.h"
#include "characters/enemies/IEnemyAttackable.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "flow/CameraManager.h"
#include "flow/GameStateManager.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/SlowMotionManager.h"
#include "foundation/AudioManager.h"
#include "foundation/PhysicsUtils.h"
#include "screens/HomePanel.h"
#include "weapons/SpiderSense.h"
#include "weapons/SpiderWeb.h"

namespace Tarrowin::Characters {
namespace {

using Managers::PlayerControlAggregator;
using Managers::SlowMotionManager;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
// FixedUpdate tests this before it takes a step, and the landing then jumps onto the target, so up
// to this much of the path is covered at once.
constexpr float kArrivalDistance = 0.3f;
// Measured from the hero's centre. It has to stay longer than the gap that a landing leaves
// between centre and surface, or a resting hero would be detected as Unknown.
constexpr float kSurfaceRayLength = 0.35f;
constexpr float kNoHitDistance = 50.0f;
constexpr float kStandingDrag = 10.0f;
constexpr float kAngularDrag = 10.0f;
constexpr int kPinSteps = 5;
constexpr float kDriftCorrectionInterval = 0.2f;
constexpr float kAimingTimeScale = 0.2f;
constexpr int kAimingPriority = 2;
constexpr float kStrikeSlowMotionSeconds = 0.8f;
constexpr float kStrikeTimeScale = 0.2f;
constexpr int kStrikePriority = 1;
constexpr float kStrikeSeconds = 0.5f;
constexpr float kDeathSlowMotionSeconds = 1.0f;
constexpr float kDeathTimeScale = 0.2f;
constexpr int kDeathPriority = 1;
constexpr float kDeathPushForce = 20.0f;
constexpr float kDeathPushRandomness = 1.5f;
// Directions: shorter ones have none; the arrow shows only a clear one.
constexpr float kMinLength = 1e-5f;
constexpr float kMinMoveSquared = 1e-4f;
// A squared length, so it stands for a length of 0.1, the same limit that the arrow uses. An aim
// too short to show an arrow therefore launches nothing either.
constexpr float kMinDirectionSquared = 0.01f;
constexpr float kArrowMinLength = 0.1f;
// A drag under 20 pixels keeps the touch's aim; from 100 pixels on it aims along the drag.
constexpr float kDragDeadZonePixels = 20.0f;
constexpr float kDragBlendPixels = 80.0f;
constexpr float kAimSmoothing = 0.9f;
// Sideways enough to turn the hero, or to nudge a diagonal end point.
constexpr float kSidewaysX = 0.1f;
constexpr float kSideFacingDegrees = 90.0f;
constexpr float kFacingMinLength = 0.1f;
constexpr float kPi = 3.14159265358979f;
// For a unit normal this allows a tilt of about 37 degrees from the axis, since cos 37° is about
// 0.8. A 45 degree slope, with 0.71 on both axes, counts as neither floor nor wall.
constexpr float kSurfaceNormalAxis = 0.8f;
// Two unit normals pass when they are less than about 18 degrees apart.
constexpr float kSameSurfaceDot = 0.95f;
// The centre stops this far off the surface it flies to.
constexpr float kLandingClearance = 0.24f;
constexpr float kDiagonalClearance = 0.2f;
constexpr float kUpFlightVariantChance = 0.5f;
constexpr float kMinSpeedMultiplier = 0.01f;
constexpr float kDepthTolerance = 0.01f;
// A landing that leaves the body in level geometry (a wall beside a platform's end narrower
// than the body, a corner) moves to the nearest spot where it fits, searched in rings.
constexpr float kRestingContact = 0.005f;
constexpr float kClearanceStep = 0.02f;
// With rings 0.02 apart the search reaches 30 * 0.02 = 0.6 units from the landing point and tries
// at most 30 * 16 = 480 spots.
constexpr int kClearanceRings = 30;
constexpr int kClearanceDirections = 16;
// Compared with squared speeds, so the real limit is about 0.22 for both linear and angular
// velocity.
constexpr float kDriftSquaredSpeed = 0.05f;

bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float SquaredLength(const glm::vec3& v) { return glm::dot(v, v); }

// Zero for a vector too short to have a direction, as the engine's normalising does.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kMinLength ? v / length : glm::vec3(0.0f);
}

glm::vec3 Flat(glm::vec3 v) {
    v.z = 0.0f;
    return v;
}

int WallMask() { return engine::LayerMask::GetMask({"Wall"}); }

glm::quat TurnAboutUp(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

}  // namespace

// ---- creation and start ----

void Hero::Awake() {
    instance.Reset(this);
    rb = GetComponent<engine::Rigidbody>();
}

void Hero::Start() {
    // The callbacks capture this, so their handles are members that OnDestroy resets. If no gate
    // exists at this moment, the hero gets no notice of control changes from it, though
    // HandleDirectionSelection still asks for the gate on each frame.
    if (PlayerControlAggregator* gate = PlayerControlAggregator::TryGet())
        effectiveControlSubscription = gate->OnEffectiveControlChanged.SubscribeScoped(
            [this](bool controlEnabled) { OnEffectiveControlChanged(controlEnabled); });
    closeupSubscription = Managers::CameraManager::OnVictoryCloseupStateChanged.SubscribeScoped(
        [this](bool isActive) { OnVictoryCloseupStateChanged(isActive); });
    homeControlSubscription = Panels::HomePanel::OnPlayerControlStateChanged.SubscribeScoped(
        [this](bool canControl) { OnPlayerControlStateChanged(canControl); });

    if (!rb) rb = GetComponent<engine::Rigidbody>();
    selfCollider = GetComponent<engine::Collider>();
    if (engine::Collider* own = selfCollider.Get()) own->SetEnabled(true);
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        if (c != selfCollider.Get()) c->SetEnabled(false);

    // Must come after selfCollider and rb are known: the setup skips those two, and without them
    // it would collect the hero's own collider and body as ragdoll parts.
    SetupRagdoll();
    // The point where the hit effect plays at death. A model without such a child uses its root
    // instead, so the pointer is set either way.
    engine::Transform* chest = GetTransform().Find("Chest");
    chestTransform = chest ? chest : &GetTransform();

    if (!animator) {
        animator = GetComponent<engine::Animator>();
        if (!animator) animator = GetComponentInChildren<engine::Animator>();
    }

    if (engine::Rigidbody* body = rb.Get()) {
        body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
        ApplyConstraints();
        body->SetDrag(kStandingDrag);
        body->SetAngularDrag(kAngularDrag);
    }

    if (arrowPrefab) {
        if (engine::GameObject* arrow = engine::Instantiate(arrowPrefab)) {
            arrow->GetTransform().SetPositionAndRotation(
                GetTransform().Position() + centerOffset + kUp * directionCircleRadius, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            arrow->GetTransform().SetParent(&GetTransform(), true);
            arrow->SetActive(false);
            arrowInstance = arrow;
        }
    }

    // Only direct children are looked at, and they are matched by exact name. A renamed child
    // leaves its web pointer empty, and SetSpiderWebState then skips that hand.
    for (engine::Transform* child : GetTransform().Children()) {
        const std::string& childName = child->GetGameObject().Name();
        if (childName == "SpiderWebLeft") leftSpiderWeb = child->GetGameObject().GetComponent<Weapons::SpiderWeb>();
        if (childName == "SpiderWebRight") rightSpiderWeb = child->GetGameObject().GetComponent<Weapons::SpiderWeb>();
    }

    cachedMainCamera = engine::Camera::Main();
}

// A slow-motion effect belongs to the manager, not to the hero, so it has to be given back here or
// the world could stay slowed after the hero is switched off.
void Hero::OnDisable() { RemoveAllSlowMotionEffects(); }

void Hero::OnDestroy() {
    // Another hero may have taken the slot in its own Awake, so the slot is emptied only while it
    // still points here.
    if (instance.Get() == this) instance.Reset();
    effectiveControlSubscription.Reset();
    homeControlSubscription.Reset();
    closeupSubscription.Reset();
    if (engine::GameObject* arrow = arrowInstance.Get()) engine::Destroy(arrow);
}

// Collects the colliders and bodies below the hero as ragdoll parts and puts them to rest. The
// lists are cleared first, so a second call does not enter parts twice.
void Hero::SetupRagdoll() {
    ragdollColliders.clear();
    ragdollRigidbodies.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) {
        if (c == selfCollider.Get()) continue;
        ragdollColliders.emplace_back(c);
        c->SetEnabled(false);
    }
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
        if (body == rb.Get()) continue;
        ragdollRigidbodies.emplace_back(body);
        body->SetIsKinematic(true);
    }
    SetRagdollCollidersActive(false);
    // These are the poses that ResetHeroState restores after a death, so they must be recorded
    // before the ragdoll has ever been let loose.
    ragdollPoses.Record(ragdollRigidbodies);
}

// Colliders and bodies switch together: active parts collide and are driven by physics, inactive
// ones have no collision and are kinematic.
void Hero::SetRagdollCollidersActive(bool active) {
    for (const auto& c : ragdollColliders)
        if (c) c->SetEnabled(active);
    for (const auto& body : ragdollRigidbodies)
        if (body) body->SetIsKinematic(!active);
}

// ---- touches and aiming ----

void Hero::Update() {
    if (IsHit()) return;
    HandleDirectionSelection();
}

void Hero::HandleDirectionSelection() {
    const PlayerControlAggregator* gate = PlayerControlAggregator::TryGet();
    // The gate's answer replaces the local flag and is not combined with it; canPlayerControl
    // counts only when there is no gate.
    const bool allowed = gate ? gate->IsControlEnabled() : canPlayerControl;
    if (!allowed || engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);

    switch (touch.phase) {
        case engine::TouchPhase::Began:
            if (IsPointerOverUIObject(touch.position)) {
                isTouchValid = false;  // this touch belongs to the UI until it ends
                return;
            }
            touchStartPosition = touch.position;
            touchStartTime = engine::Time::UnscaledTime();
            slowMoPending = true;
            // Later phases of the touch act only while this is true. CancelAiming and a shield
            // repel clear it, and the release of that same finger then does nothing.
            isTouchValid = true;
            isSelectingDirection = true;
            // The first aim points from the hero to the finger, so a plain tap without any drag
            // launches toward the tapped point.
            selectedDirection = CalculateClickDirection(touch.position);
            if (arrowInstance && glm::length(selectedDirection) > kArrowMinLength) {
                ShowArrow();
                UpdateArrowDisplayImmediate();
            }
            break;
        case engine::TouchPhase::Moved:
            if (!isTouchValid || !isSelectingDirection) return;
            UpdateSelectedDirectionByDrag(touch.position);
            if (arrowInstance && glm::length(selectedDirection) > kArrowMinLength) UpdateArrowDisplayImmediate();
            TryStartDirectionSelectSlowMotion();
            break;
        case engine::TouchPhase::Stationary:
            if (!isTouchValid || !isSelectingDirection) return;
            // A finger held still sends no Moved phase, so the hold time has to be checked here as
            // well.
            TryStartDirectionSelectSlowMotion();
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            if (!isTouchValid) return;
            if (isSelectingDirection) {
                isSelectingDirection = false;
                HideArrow();
            }
            // The model is turned before the launch. A direction of length 0.1 or less skips both,
            // but the cleanup below still runs, so the aiming slow motion ends with the touch
            // either way.
            if (SquaredLength(selectedDirection) > kMinDirectionSquared) {
                UpdateModelDirection(selectedDirection);
                HandleMove(selectedDirection);
            }
            RemoveDirectionSelectSlowMotion();
            slowMoPending = false;
            isTouchValid = false;
            break;
    }
}

void Hero::TryStartDirectionSelectSlowMotion() {
    // Real time, so that the slow motion it starts cannot hold itself back.
    if (!slowMoPending || engine::Time::UnscaledTime() - touchStartTime < slowMoThreshold) return;
    // Cleared before the checks below, so each touch gets one try: a hold that passes the
    // threshold during a repel does not start slow motion later in the same touch.
    slowMoPending = false;
    if (directionSelectEffectId || IsBeingRepelled()) return;
    if (SlowMotionManager* slowMotion = SlowMotionManager::TryGet())
        directionSelectEffectId = slowMotion->ApplyDirectionSelectSlowMotion(kAimingTimeScale, kAimingPriority);
}

void Hero::RemoveDirectionSelectSlowMotion() {
    if (!directionSelectEffectId) return;
    if (SlowMotionManager* slowMotion = SlowMotionManager::TryGet()) slowMotion->RemoveSlowMotionEffect(*directionSelectEffectId);
    // The id is dropped even when the manager is already gone. Otherwise the check in
    // TryStartDirectionSelectSlowMotion would take the old effect for a running one and block the
    // next.
    directionSelectEffectId.reset();
}

engine::Camera* Hero::MainCamera() {
    if (!cachedMainCamera) cachedMainCamera = engine::Camera::Main();
    return cachedMainCamera.Get();
}

// Projects the hero and the touch into the world at the same depth from the camera, so that their
// difference lies across the view, then drops z. Without a camera or with non-finite input the
// answer is straight up. A touch exactly on the hero's centre gives a zero vector instead, and its
// release launches nothing.
glm::vec3 Hero::CalculateClickDirection(glm::vec2 screenPoint) {
    if (!IsFinite(screenPoint)) return kUp;
    engine::Camera* camera = MainCamera();
    if (!camera) {
        engine::Log::Warning("未找到主摄像机，使用默认向上方向");
        return kUp;
    }
    const glm::vec3 heroScreen = camera->WorldToScreenPoint(GetTransform().Position() + centerOffset);
    if (!IsFinite(heroScreen)) return kUp;
    const float depth = glm::distance(camera->GetTransform().Position(), GetTransform().Position());
    const glm::vec3 heroWorld = camera->ScreenToWorldPoint({heroScreen.x, heroScreen.y, depth});
    const glm::vec3 touchWorld = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    const glm::vec3 direction = SafeNormalize(Flat(SafeNormalize(touchWorld - heroWorld)));
    return IsFinite(direction) ? direction : kUp;
}

void Hero::UpdateSelectedDirectionByDrag(glm::vec2 screenPoint) {
    if (!IsFinite(screenPoint)) return;
    const glm::vec2 drag = screenPoint - touchStartPosition;
    // Both sides are squared, so the test is against 400. Below it the aim from the start of the
    // touch stays untouched, which keeps a trembling finger from turning it.
    if (glm::dot(drag, drag) < kDragDeadZonePixels * kDragDeadZonePixels) return;
    engine::Camera* camera = MainCamera();
    if (!camera) {
        selectedDirection = SafeNormalize(glm::vec3(drag, 0.0f));
        engine::Log::Warning("未找到主摄像机，使用屏幕坐标计算拖拽方向");
        return;
    }
    const float depth = glm::distance(camera->GetTransform().Position(), GetTransform().Position());
    const auto world = [&](glm::vec2 p) { return camera->ScreenToWorldPoint({p.x, p.y, depth}); };
    const glm::vec3 heroScreen = camera->WorldToScreenPoint(GetTransform().Position() + centerOffset);
    const glm::vec3 touchWorld = world(screenPoint);
    const glm::vec3 dragDirection = SafeNormalize(Flat(touchWorld - world(touchStartPosition)));
    const glm::vec3 heroDirection = SafeNormalize(Flat(touchWorld - world(glm::vec2(heroScreen))));
    // A short drag still aims from the hero toward the finger; a long one along the drag.
    const float weight = std::clamp((glm::length(drag) - kDragDeadZonePixels) / kDragBlendPixels, 0.0f, 1.0f);
    // A 60 pixel drag gives (60 - 20) / 80 = 0.5, an even mix of both directions; at 20 pixels
    // only the hero's direction counts, and from 100 on only the drag's.
    const glm::vec3 target = SafeNormalize(heroDirection + (dragDirection - heroDirection) * weight);
    // Each update goes 90 percent of the way to the new target. From up (0, 1) toward right (1, 0)
    // the sum is (0.9, 0.1), a turn of about 84 degrees. Should the two directions cancel out into
    // a zero target, the old aim keeps its direction.
    if (SquaredLength(selectedDirection) > kMinDirectionSquared)
        selectedDirection = SafeNormalize(selectedDirection + (target - selectedDirection) * kAimSmoothing);
    else
        selectedDirection = target;
}

bool Hero::IsPointerOverUIObject(glm::vec2 screenPoint) {
    // A position that is not finite counts as being over the UI, so a touch that begins there
    // never starts an aim.
    if (!IsFinite(screenPoint)) return true;
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    uiRaycastResults.clear();
    events->RaycastAll(screenPoint, uiRaycastResults);
    return !uiRaycastResults.empty();
}

// Shows an aim without a touch behind it. The touch flags stay as they are, so this alone launches
// nothing.
void Hero::ShowDirectionArrowTowardsScreenPoint(glm::vec2 screenPoint) {
    selectedDirection = CalculateClickDirection(screenPoint);
    if (arrowInstance && glm::length(selectedDirection) > kArrowMinLength) {
        ShowArrow();
        UpdateArrowDisplayImmediate();
    }
}

void Hero::ShowArrow() {
    if (engine::GameObject* arrow = arrowInstance.Get()) arrow->SetActive(true);
}

void Hero::HideArrow() {
    if (engine::GameObject* arrow = arrowInstance.Get(); arrow && arrow->ActiveSelf()) arrow->SetActive(false);
}

void Hero::UpdateArrowDisplayImmediate() { PlaceArrow(GetTransform().Position()); }

void Hero::UpdateArrowDisplayInFixedUpdate() {
    engine::GameObject* arrow = arrowInstance.Get();
    if (!arrow || !arrow->ActiveSelf()) return;
    // In flight the arrow follows the physics body. The transform may differ from it, as
    // interpolation is switched on in Start.
    PlaceArrow(CurrentPosition());
}

void Hero::PlaceArrow(const glm::vec3& heroPosition) {
    engine::GameObject* arrow = arrowInstance.Get();
    if (!arrow || glm::length(selectedDirection) <= kArrowMinLength) return;
    // The arrow's up axis points along the aim.
    const float degrees = -std::atan2(selectedDirection.x, selectedDirection.y) * 180.0f / kPi;
    // An aim to the right, (1, 0), gives atan2(1, 0) = 90 and thus -90 degrees, a clockwise turn
    // that brings the arrow's up axis to the right. The aim has unit length, so the arrow stays
    // directionCircleRadius away from the centre.
    arrow->GetTransform().SetPositionAndRotation(heroPosition + centerOffset + selectedDirection * directionCircleRadius,
                                                 glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void Hero::CancelAiming() {
    // The arrow is hidden before the check because ShowDirectionArrowTowardsScreenPoint can show
    // it while no aim is in progress.
    HideArrow();
    if (!isSelectingDirection) return;
    isSelectingDirection = false;
    RemoveDirectionSelectSlowMotion();
    slowMoPending = false;
    isTouchValid = false;  // the coming release launches nothing
}

void Hero::OnEffectiveControlChanged(bool controlEnabled) {
    if (!controlEnabled) CancelAiming();
}

void Hero::OnVictoryCloseupStateChanged(bool isActive) {
    if (isActive) CancelAiming();
}

// Launches as a release would, but asks neither the touch flags nor the control gate. The caller
// must not use it on a dead hero: the state changes further down assert against that.
void Hero::PerformMoveForTutorial(const glm::vec3& direction) {
    UpdateModelDirection(direction);
    HandleMove(direction);
}

// The order of the tests matters. Sideways needs a large x together with a small y; after that y
// alone decides, so a steep slanted aim counts as Up or Down whatever its x. Diagonal is what is
// left when neither axis is clear enough. Callers choose animations, webs and end point offsets by
// this result.
Hero::MoveDirectionType Hero::GetMoveDirectionType(const glm::vec3& direction) {
    if (SquaredLength(direction) < kMinDirectionSquared) return MoveDirectionType::None;
    if (std::abs(direction.x) > horizontalThreshold && std::abs(direction.y) <= directionThreshold)
        return direction.x > 0.0f ? MoveDirectionType::Right : MoveDirectionType::Left;
    if (direction.y > directionThreshold) return MoveDirectionType::Up;
    if (direction.y < -directionThreshold) return MoveDirectionType::Down;
    return MoveDirectionType::Diagonal;
}

void Hero::UpdateModelDirection(const glm::vec3& direction) {
    // A nearly vertical direction keeps the present facing, so the model does not flip between
    // left and right on tiny x values.
    if (std::abs(direction.x) <= kSidewaysX || SquaredLength(direction) <= kMinDirectionSquared) return;
    GetTransform().SetRotation(TurnAboutUp(direction.x > 0.0f ? kSideFacingDegrees : -kSideFacingDegrees));
}

// ---- surfaces and launches ----

Hero::HeroPositionState Hero::GetCurrentPositionState() {
    const float now = engine::Time::TimeSinceStart();
    // Within the interval the last answer is returned without a ray, and lastWallNormal is not
    // refreshed either. The separate flag is needed because a time of zero alone cannot tell a
    // stored answer from none.
    if (positionStateCached && now - lastPositionDetectionTime < POSITION_DETECTION_INTERVAL) return cachedPositionState;
    cachedPositionState = DetectPositionState();
    positionStateCached = true;
    lastPositionDetectionTime = now;
    return cachedPositionState;
}

Hero::HeroPositionState Hero::DetectPositionState() {
    struct Probe {
        glm::vec3 direction;
        HeroPositionState state;
        bool (*qualifies)(const glm::vec3& normal);
    };
    // Tried in this order, so in a corner between floor and wall the hero counts as standing on
    // the ground. The normal must also point back at the hero: a ray going down accepts only a
    // surface that faces up.
    static const Probe probes[] = {
        {kDown, HeroPositionState::Ground, [](const glm::vec3& n) { return std::abs(n.y) > kSurfaceNormalAxis && n.y > 0.0f; }},
        {kUp, HeroPositionState::Ceiling, [](const glm::vec3& n) { return std::abs(n.y) > kSurfaceNormalAxis && n.y < 0.0f; }},
        {kLeft, HeroPositionState::LeftWall, [](const glm::vec3& n) { return std::abs(n.x) > kSurfaceNormalAxis && n.x > 0.0f; }},
        {kRight, HeroPositionState::RightWall, [](const glm::vec3& n) { return std::abs(n.x) > kSurfaceNormalAxis && n.x < 0.0f; }},
    };
    const glm::vec3 centre = CurrentCenter();
    const int mask = WallMask();
    for (const Probe& probe : probes) {
        const auto hit = engine::Physics::Raycast(centre, probe.direction, kSurfaceRayLength, mask);
        if (hit && probe.qualifies(hit->normal)) {
            // Detection has this side effect because HandleMove compares the next hit with the
            // surface the hero is on.
            lastWallNormal = hit->normal;
            return probe.state;
        }
    }
    return HeroPositionState::Unknown;
}

// Decides what a direction leads to: a free flight, a flight on a web, a walk or run along the
// present surface, or just a landing pose. The target is always set before the launch, since
// FixedUpdate moves the hero only while there is one.
void Hero::HandleMove(const glm::vec3& selectedDir) {
    // A release in mid-air redirects the flight; during a repel it flies on as a repel.
    const bool repelling = IsBeingRepelled();
    // The repel flag above is read first because the stop ends that state. The stop itself is
    // needed because BeginFlight asserts that no repel is running.
    if (IsMoving()) StopMovingForRepel();

    const HeroPositionState state = GetCurrentPositionState();
    const glm::vec3 origin = CurrentCenter();
    const glm::vec3 direction = SafeNormalize(selectedDir);
    const bool useBothHands = GetMoveDirectionType(selectedDir) == MoveDirectionType::Up;
    const int mask = WallMask();
    const auto hit = engine::Physics::Raycast(origin, direction, raycastMaxDistance, mask);
    const auto launch = [&](const std::string& special) {
        // StartMoving goes first and BeginRepel second, as the other way round would trip the
        // assert in BeginFlight. The hero then shows the animation of the new flight but moves at
        // repel speed.
        StartMoving(direction, special, !special.empty());
        if (repelling) BeginRepel();
    };

    // In mid-air there is no surface to compare with, so the choices below do not apply. When the
    // ray meets nothing, the target is a point 50 units along the aim.
    if (state == HeroPositionState::Unknown || !hit) {
        targetPosition = hit ? RaycastEndPoint(origin, direction, raycastMaxDistance, mask) : origin + direction * kNoHitDistance;
        SetSpiderWebState(true, direction, useBothHands);
        launch({});
        return;
    }
    if (glm::distance(hit->point, origin) < moveThreshold) {
        PlayLandingState(state);  // too close to fly: the hero stays and settles
        return;
    }

    // True when the ray meets a surface facing the same way as the one the hero is on. For
    // example, on a left wall with normal (1, 0, 0), an aim up and slightly left meets that wall
    // again, the dot product is 1, and the move becomes a run up the wall.
    const bool sameSurface = glm::dot(hit->normal, lastWallNormal) > kSameSurfaceDot;
    const MoveDirectionType kind = GetMoveDirectionType(direction);
    const bool onWall = state == HeroPositionState::LeftWall || state == HeroPositionState::RightWall;
    std::string special;
    if (onWall && sameSurface &&
        (kind == MoveDirectionType::Up || (direction.y > 0.0f && kind == MoveDirectionType::Diagonal))) {
        special = "Wall Run Up To Wall";
    } else if (state == HeroPositionState::Ceiling && sameSurface) {
        special = "Ceil Landing";
    } else if (state == HeroPositionState::Ground && sameSurface) {
        if (kind == MoveDirectionType::Down) {
            // Aiming at the floor from the floor replays the landing and returns before a target
            // is set, so no flight begins.
            PlayState("Ground Landing");
            return;
        }
        special = "Walk";
    }

    // Casts the same ray again, this time for the corrected end point. It also stores the normal
    // that ArriveAtTarget uses to pick the landing pose.
    targetPosition = RaycastEndPoint(origin, direction, raycastMaxDistance, mask);
    // Along its own surface the hero walks or runs; a web only for a flight off it.
    if (special.empty())
        SetSpiderWebState(true, direction, useBothHands);
    else
        RetractWebs();
    launch(special);
}

// Gives the spot where the hero's centre should stop, not the position of its transform.
// finalTargetNormal is written only when the ray hits; without a hit the result is the end of the
// ray.
glm::vec3 Hero::RaycastEndPoint(const glm::vec3& start, const glm::vec3& direction, float maxDistance, int layerMask) {
    const glm::vec3 d = SafeNormalize(direction);
    const auto hit = engine::Physics::Raycast(start, d, maxDistance, layerMask);
    if (!hit) return start + d * maxDistance;
    finalTargetNormal = hit->normal;
    // The centre stops a body's half-width off the surface, nudged into a corner-free spot.
    const glm::vec3 base = hit->point + hit->normal * kLandingClearance;
    // The offset works against the direction of travel and comes on top of the clearance along the
    // normal. For a flight down onto a floor at y = 0 the centre stops at 0.24 + DOWN_OFFSET.
    switch (GetMoveDirectionType(d)) {
        case MoveDirectionType::Left: return base + glm::vec3(HORIZONTAL_OFFSET, 0.0f, 0.0f);
        case MoveDirectionType::Right: return base - glm::vec3(HORIZONTAL_OFFSET, 0.0f, 0.0f);
        case MoveDirectionType::Up: return base - glm::vec3(0.0f, UP_OFFSET, 0.0f);
        case MoveDirectionType::Down: return base + glm::vec3(0.0f, DOWN_OFFSET, 0.0f);
        case MoveDirectionType::Diagonal: {
            // Each axis is pulled back only if the direction clearly uses it. With d = (0.6, 0.05)
            // the x offset is -HORIZONTAL_OFFSET, while y stays at zero because 0.05 is within the
            // limit of 0.1.
            const float ox = d.x < -kSidewaysX ? HORIZONTAL_OFFSET : (d.x > kSidewaysX ? -HORIZONTAL_OFFSET : 0.0f);
            const float oy = d.y > kSidewaysX ? -UP_OFFSET : (d.y < -kSidewaysX ? DOWN_OFFSET : 0.0f);
            return hit->point + hit->normal * kDiagonalClearance + glm::vec3(ox, oy, 0.0f);
        }
        case MoveDirectionType::None: break;
    }
    return base;
}

// ---- the motion state ----

void Hero::BeginFlight(bool special) {
    // A repel is left only by its landing, a hard stop, the shield reset or death.
    assert(motion != MotionState::Dead && motion != MotionState::Repelled);
    motion = special ? MotionState::SpecialMove : MotionState::Flying;
}

void Hero::BeginRepel() {
    assert(motion != MotionState::Dead && motion != MotionState::Repelled);
    motion = MotionState::Repelled;
}

void Hero::EndRepel() {
    assert(motion == MotionState::Repelled);
    motion = MotionState::SpecialMove;  // the repel animation plays on to the landing
}

void Hero::Halt() {
    // Of the state changes, only Revive may leave Dead. The asserts catch a late stop or launch
    // that would otherwise bring a dead hero back into motion.
    assert(motion != MotionState::Dead);
    if (IsMoving()) motion = MotionState::Standing;
}

void Hero::Land() {
    assert(IsMoving());
    // Without a body there is nothing to pin.
    motion = rb ? MotionState::Settling : MotionState::Standing;
}

void Hero::FinishSettling() {
    assert(motion != MotionState::Dead);
    // A launch during the pin has already moved on; it keeps its state.
    if (motion == MotionState::Settling) motion = MotionState::Standing;
}

void Hero::Die() {
    assert(motion != MotionState::Dead);
    motion = MotionState::Dead;
}

// Has no assert, unlike the other changes, because a reset may come in any state, death included.
void Hero::Revive() { motion = MotionState::Standing; }

// ---- flights ----

// Flights are driven kinematically, with the usual constraints and no drag.
void Hero::PrepareBodyForFlight(engine::Rigidbody& body) {
    // A kinematic body is not pushed by gravity or contacts, so during a flight its position comes
    // from MovePlayer alone.
    body.SetIsKinematic(true);
    ApplyConstraints();
    body.SetDrag(0.0f);
    body.SetAngularDrag(kAngularDrag);
}

// Still, where the transform stands, upright and flat, as after any forced stop.
void Hero::SettleBody(engine::Rigidbody& body) {
    // The callers make the body dynamic first. Taking the position from the transform removes any
    // gap between the two that physics has opened.
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    body.SetPosition(GetTransform().Position());
    ApplyConstraints();
}

void Hero::StartMoving(const glm::vec3& direction, const std::string& specialAnimationName, bool isSpecial) {
    moveDirection = direction;
    // Kept after the flight, when moveDirection is zero again, so that a strike by a resting hero
    // still has a direction.
    if (SquaredLength(moveDirection) > kMinMoveSquared) lastNonZeroMoveDir = glm::normalize(moveDirection);
    BeginFlight(isSpecial);
    if (engine::Rigidbody* body = rb.Get()) PrepareBodyForFlight(*body);
    // A named animation wins over the choice by direction below, which is how walks and wall runs
    // avoid the flight poses.
    if (!specialAnimationName.empty()) {
        PlayState(specialAnimationName);
        return;
    }
    switch (GetMoveDirectionType(moveDirection)) {
        case MoveDirectionType::Down: PlayState("Fly Straight From Ceil To Ground"); break;
        case MoveDirectionType::Up:
            PlayState(engine::Random::Value() > kUpFlightVariantChance ? "Fly From Ground To Ceil 1"
                                                                                        : "Fly From Air To Ceil");
            break;
        default: PlayState("Air Shoot To Wall"); break;
    }
}

void Hero::SetSpiderWebState(bool isActive, const glm::vec3& direction, bool useBothHands) {
    Weapons::SpiderWeb* left = leftSpiderWeb.Get();
    Weapons::SpiderWeb* right = rightSpiderWeb.Get();
    if (isActive) {
        if (right) right->SetWebState(true, direction);
        if (left) {
            if (useBothHands)
                left->SetWebState(true, direction);
            else
                left->SetWebState(false, glm::vec3(0.0f));
        }
        return;
    }
    if (right) right->SetWebState(false, glm::vec3(0.0f));
    if (left) left->SetWebState(false, glm::vec3(0.0f));
}

void Hero::SetExternalSpeedMultiplier(float multiplier) { externalSpeedMultiplier = std::max(multiplier, kMinSpeedMultiplier); }

void Hero::SetClimbSpeedMultiplier(float multiplier) { climbSpeedMultiplier = std::max(multiplier, kMinSpeedMultiplier); }

float Hero::EffectiveSpeedMultiplier() const {
    // The product needs its own lower limit: two factors of 0.01 would give 0.0001, and the hero
    // would almost stand still on its way to the target.
    return std::max(externalSpeedMultiplier * climbSpeedMultiplier, kMinSpeedMultiplier);
}

// ---- the physics step ----

void Hero::FixedUpdate() {
    if (IsHit()) return;
    // Having no target is treated like not moving. The drift check that runs instead does nothing
    // unless the hero is standing.
    if (!IsMoving() || !targetPosition) {
        PreventUnwantedPhysicsMovement();
        return;
    }
    // Arrival is checked before the step, so a launch toward a target already within 0.3 units
    // lands on the next fixed step without moving first.
    if (glm::distance(CurrentCenter(), *targetPosition) < kArrivalDistance) {
        ArriveAtTarget();
        return;
    }
    MovePlayer();
    if (IsMoving() && isSelectingDirection && directionSelectEffectId) UpdateArrowDisplayInFixedUpdate();
}

void Hero::MovePlayer() {
    assert(targetPosition && IsMoving());
    float dt = engine::Time::DeltaTime();
    const float timeScale = engine::Time::TimeScale();
    // Under someone else's slow motion the hero keeps its real-time speed; while the player aims
    // and just after a strike it slows down with the world.
    if (enableMovementCompensation && timeScale > 0.0f && timeScale < 1.0f && !directionSelectEffectId &&
        !isPlayerAttacking)
        dt = engine::Time::FixedUnscaledDeltaTime();

    const glm::vec3 to = *targetPosition - CurrentCenter();
    const float distance = glm::length(to);
    const glm::vec3 direction = distance > kMinLength ? to / distance : glm::vec3(0.0f);
    float speed = moveSpeed * EffectiveSpeedMultiplier();
    // The two factors never combine: during a repel the shield slowdown is ignored.
    if (IsBeingRepelled())
        speed *= repelSpeedMultiplier;
    else if (isSlowingDownForShield)
        speed *= shieldSlowdownFactor;

    // The limit keeps a fast step from passing the target. At speed 20 and a step of 0.02 s the
    // hero would move 0.4, but with 0.35 left it moves 0.35. The direction is measured from the
    // centre, yet it suits the body position too, as the two differ by a fixed offset.
    glm::vec3 position = CurrentPosition() + direction * std::min(speed * dt, distance);
    if (std::abs(position.z) > kDepthTolerance) position.z = TARGET_Z_POSITION;
    SetPosition(position);
    if (glm::length(moveDirection) > kFacingMinLength) UpdateModelDirection(moveDirection);
}

void Hero::ArriveAtTarget() {
    assert(targetPosition && IsMoving());
    // The target is meant for the centre, so the offset is taken off to get the transform's
    // position. The level check must come before StopMoving, because stopping clears the target
    // and pins the hero where it stands.
    SetPosition(NearestClearPosition(*targetPosition - centerOffset));
    StopMoving();
    if (!animator) return;
    const glm::vec3 normal = finalTargetNormal;
    // The larger part of the normal tells a wall from a floor or ceiling. A left wall has the
    // normal (1, 0, 0), so the hero turns to -90 degrees, the same facing as when it flies left.
    if (std::abs(normal.x) >= std::abs(normal.y)) {
        GetTransform().SetRotation(TurnAboutUp(normal.x > 0.0f ? -kSideFacingDegrees : kSideFacingDegrees));
        animator->CrossFade("Wall Landing", 0.0f, 0);
    } else {
        animator->CrossFade(normal.y > 0.0f ? "Ground Landing" : "Ceil Landing", 0.0f, 0);
    }
    lastWallNormal = finalTargetNormal;
}

// Tests the hero's capsule at a position without moving the hero there. With another collider
// type, or a disabled one, the answer is false, so landings are then left uncorrected. The skin
// shrinks the radius, so that merely touching a surface is not taken for an overlap.
bool Hero::OverlapsLevel(const glm::vec3& position, float skin) const {
    const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(selfCollider.Get());
    if (!capsule || !capsule->IsActiveAndEnabled()) return false;
    const engine::Transform& t = GetTransform();
    const engine::ColliderShape shape = capsule->ScaledShape(t.LossyScale());
    // Keeps the shape's present offset from the transform and applies it at the tested position.
    const glm::vec3 centre = position + (capsule->ShapePosition() - t.Position());
    glm::vec3 half(0.0f);
    // For any other shape the half vector stays zero, so both ends fall on one point and the test
    // works as a sphere.
    if (shape.kind == engine::ColliderShape::Kind::Capsule) half[shape.axis] = shape.halfHeight;
    half = capsule->ShapeRotation() * half;
    for (engine::Collider* other : engine::Physics::OverlapCapsule(centre - half, centre + half, shape.radius - skin, WallMask()))
        if (!other->IsTrigger()) return true;
    return false;
}

glm::vec3 Hero::NearestClearPosition(const glm::vec3& position) const {
    // The landing spot itself may overlap by 0.005, as resting contact does; the candidates below
    // get no such allowance. If no ring offers a free spot, the original position is returned.
    if (!OverlapsLevel(position, kRestingContact)) return position;
    // Each ring tries the landing surface's normal first, then alternately either side of it.
    const float normalAngle = std::atan2(finalTargetNormal.y, finalTargetNormal.x);
    for (int ring = 1; ring <= kClearanceRings; ++ring) {
        for (int k = 0; k < kClearanceDirections; ++k) {
            // Gives 0, 1, -1, 2, -2 and so on up to 8, in steps of 360 / 16 = 22.5 degrees. On a
            // floor the first try is therefore straight up, then slightly to each side.
            const int side = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
            const float angle = normalAngle + static_cast<float>(side) * 2.0f * kPi / kClearanceDirections;
            const glm::vec3 candidate =
                position + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * (static_cast<float>(ring) * kClearanceStep);
            if (!OverlapsLevel(candidate, 0.0f)) return candidate;
        }
    }
    return position;
}

// Common end of every flight. The motion state changes first, then the target is cleared and the
// body becomes dynamic again. A landing starts the pin task, while a forced stop only brings the
// body to rest.
void Hero::EndFlight(bool landed) {
    if (landed)
        Land();
    else
        Halt();
    targetPosition.reset();
    moveDirection = glm::vec3(0.0f);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        if (landed) {
            body->SetPosition(GetTransform().Position());
            StartTask(PinPositionAfterLanding());
        } else {
            SettleBody(*body);
        }
    }
    RetractWebs();
}

engine::Task Hero::PinPositionAfterLanding() {
    // The body has just turned dynamic; it must not bounce off the surface it landed on.
    const glm::vec3 pinned = GetTransform().Position();
    ApplyConstraints();
    for (int step = 0; step < kPinSteps; ++step) {
        co_await engine::NextFixedStep{};
        // Undoes whatever contacts or gravity did to the body during the step. After five steps
        // the pin lets go.
        SetPosition(pinned);
    }
    if (engine::Rigidbody* body = rb.Get()) {
        // The flight set the drag to zero, and the standing value returns only once the pin has
        // ended.
        body->SetDrag(kStandingDrag);
        body->SetAngularDrag(kAngularDrag);
    }
    FinishSettling();
}

void Hero::PreventUnwantedPhysicsMovement() {
    engine::Rigidbody* body = rb.Get();
    // Other states are left alone: a flight moves the body itself, a landing is held by its pin
    // task, and after death the body must stay kinematic.
    if (!body || motion != MotionState::Standing) return;
    if (body->IsKinematic()) body->SetIsKinematic(false);
    const glm::vec3 velocity = body->Velocity();
    const glm::vec3 spin = body->AngularVelocity();
    const float now = engine::Time::TimeSinceStart();
    // Small drift is tolerated, and corrections come at least 0.2 seconds apart.
    if ((SquaredLength(velocity) > kDriftSquaredSpeed || SquaredLength(spin) > kDriftSquaredSpeed) &&
        now - lastPhysicsPreventionTime >= kDriftCorrectionInterval) {
        lastPhysicsPreventionTime = now;
        SettleBody(*body);
    }
}

void Hero::PlayLandingState(HeroPositionState state) {
    switch (state) {
        case HeroPositionState::Ground: PlayState("Ground Landing"); break;
        case HeroPositionState::Ceiling: PlayState("Ceil Landing"); break;
        case HeroPositionState::LeftWall:
        case HeroPositionState::RightWall: PlayState("Wall Landing"); break;
        case HeroPositionState::Unknown: break;
    }
}

void Hero::PlayState(const std::string& state) {
    if (engine::Animator* a = animator.Get()) a->Play(state, 0, 0.0f);
}

void Hero::ApplyConstraints() {
    if (engine::Rigidbody* body = rb.Get())
        body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
}

glm::vec3 Hero::CurrentPosition() const {
    const engine::Rigidbody* body = rb.Get();
    return body ? body->Position() : GetTransform().Position();
}

// Writes transform and body together, so that code reading either one in the same frame gets the
// new place.
void Hero::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    if (engine::Rigidbody* body = rb.Get()) body->SetPosition(position);
}

// ---- strikes ----

void Hero::OnCollisionEnter(const engine::Collision& collision) { HandleContact(collision); }

void Hero::KeepInDepthRange() {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    glm::vec3 position = body->Position();
    // Within the bounds nothing is touched. Outside them both the position and the z velocity are
    // corrected, since the velocity left over would carry the body out again.
    if (position.z >= Z_AXIS_MIN_BOUND && position.z <= Z_AXIS_MAX_BOUND) return;
    position.z = TARGET_Z_POSITION;
    SetPosition(position);
    glm::vec3 velocity = body->Velocity();
    velocity.z = 0.0f;
    body->SetVelocity(velocity);
}

void Hero::HandleContact(const engine::Collision& collision) {
    KeepInDepthRange();
    // The struck thing is the body's object, as for any contact with a compound body.
    StrikeEnemy(collision.rigidbody ? &collision.rigidbody->GetGameObject() : collision.gameObject);
}

void Hero::OnTriggerEnter(engine::Collider& other) {
    // An enemy whose own collider is a trigger (the flier) is struck through it; an attack zone
    // is a trigger on a child without the enemy on it, and never counts.
    if (other.IsTrigger()) StrikeEnemy(&other.GetGameObject());
}

// Shared by solid and trigger contacts. The object needs the tag and a component that can be
// attacked; the first such component found decides whether the strike counts. A dead hero strikes
// nothing.
void Hero::StrikeEnemy(engine::GameObject* enemy) {
    if (IsHit()) return;
    if (!enemy || !enemy->CompareTag("Enemy")) return;
    const Enemies::IEnemyAttackable* attackable = nullptr;
    for (const auto& c : enemy->Components())
        if ((attackable = dynamic_cast<const Enemies::IEnemyAttackable*>(c.get()))) break;
    if (!attackable || !attackable->CanBeAttacked()) return;

    // While this is set, MovePlayer does not make up for slow motion, so the hero slows down with
    // the world during the strike.
    isPlayerAttacking = true;
    // A strike inside a shield's zone ends the slowdown.
    if (isSlowingDownForShield) {
        isSlowingDownForShield = false;
        SetShieldEffectState(false);
    }
    RetractWebs();
    if (engine::Animator* a = animator.Get()) {
        if (attackAnimations.empty()) {
            a->Play("Attack From Ground To Wall");
        } else {
            a->Play(attackAnimations[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(attackAnimations.size())))]);
        }
    }
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::HeroKick);

    // The current flight is preferred, then the last one, and only a hero that has not moved since
    // its reset uses the line to the enemy. A strike just after landing takes the second, since
    // landing clears moveDirection.
    glm::vec3 along = SquaredLength(moveDirection) > kMinMoveSquared        ? moveDirection
                      : SquaredLength(lastNonZeroMoveDir) > kMinMoveSquared ? lastNonZeroMoveDir
                                                                  : enemy->GetTransform().Position() - CurrentPosition();
    lastAttackMoveDirection = SafeNormalize(Flat(along));

    OnPlayerAttackEnemy(enemy);

    if (!IsBeingRepelled())
        if (SlowMotionManager* slowMotion = SlowMotionManager::TryGet()) {
            // A second strike replaces the effect of the first, so quick strikes do not pile up
            // slow motion and only one id has to be kept. A strike during a repel starts none.
            if (attackEffectId) slowMotion->RemoveSlowMotionEffect(*attackEffectId);
            attackEffectId = slowMotion->ApplyAttackSlowMotion(kStrikeSlowMotionSeconds, kStrikeTimeScale, kStrikePriority);
        }
    StartTask(ResetAttackFlagAfterDelay());
    // The flight goes on to its target.
}

engine::Task Hero::ResetAttackFlagAfterDelay() {
    co_await engine::Seconds{kStrikeSeconds};
    isPlayerAttacking = false;
}

// ---- repels, resets, slow motion ----

void Hero::GetRepelledByShield(const glm::vec3& reboundDirection) {
    // Further shield contacts during a repel are ignored, so the first rebound direction stands
    // until that repel ends.
    if (IsHit() || IsBeingRepelled()) return;
    isSlowingDownForShield = false;
    repelSpeedMultiplier = 1.0f;
    RemoveAllSlowMotionEffects();
    HideArrow();
    if (isSelectingDirection) {
        isSelectingDirection = false;
        slowMoPending = false;
        isTouchValid = false;
    }
    // The stop must come before the new target is set, because ending a flight clears the target.
    StopMovingForRepel();
    const glm::vec3 direction = SafeNormalize(reboundDirection);
    targetPosition = RaycastEndPoint(CurrentCenter(), direction, raycastMaxDistance, WallMask());
    RetractWebs();
    StartRepelMovement(direction);
}

void Hero::StartRepelMovement(const glm::vec3& direction) {
    moveDirection = direction;
    // BeginRepel asserts that no repel is running, so both callers stop the present motion first.
    BeginRepel();
    if (engine::Rigidbody* body = rb.Get()) {
        PrepareBodyForFlight(*body);
        body->SetPosition(GetTransform().Position());
    }
    PlayState("Repel By Shield");
}

void Hero::RemoveAllSlowMotionEffects() {
    SlowMotionManager* slowMotion = SlowMotionManager::TryGet();
    for (std::optional<std::string>* id : {&directionSelectEffectId, &attackEffectId, &hitSlowMotionEffectId}) {
        if (*id && slowMotion) slowMotion->RemoveSlowMotionEffect(**id);
        // Without a manager the ids are kept, so a later call can still remove the effects.
        if (slowMotion) id->reset();
    }
}

// Returns the hero to a fresh standing state at its present position; placing it elsewhere is up
// to the caller. External and climb speed multipliers are not changed.
void Hero::ResetHeroState() {
    Revive();
    isPlayerAttacking = isSlowingDownForShield = isSelectingDirection = slowMoPending = isTouchValid = false;
    positionStateCached = false;
    lastPhysicsPreventionTime = touchStartTime = lastPositionDetectionTime = 0.0f;
    targetPosition.reset();
    moveDirection = selectedDirection = lastNonZeroMoveDir = lastAttackMoveDirection = glm::vec3(0.0f);
    lastWallNormal = finalTargetNormal = glm::vec3(0.0f);
    touchStartPosition = glm::vec2(0.0f);
    cachedPositionState = HeroPositionState::Unknown;

    // A landing pin left running would put the body back at its old landing spot, and an old
    // strike timer could clear the flag of a new strike.
    StopAllTasks();

    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        SettleBody(*body);
        body->SetDrag(kStandingDrag);
        body->SetAngularDrag(kAngularDrag);
    }
    if (engine::Collider* own = selfCollider.Get()) own->SetEnabled(true);
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
    // The parts must be kinematic and without collision before their poses are restored, or
    // physics could move them away again.
    SetRagdollCollidersActive(false);
    ragdollPoses.Restore();

    RetractWebs();
    // A running strength skill keeps its hold: the skill manager ends it with the skill.
    const unsigned kept = static_cast<unsigned>(Guard::StrengthSkill);
    // The mask keeps the strength skill's bit if it was set and clears the bits of all other
    // sources.
    invincibleSources &= kept;
    strengthLookSources &= kept;
    SetSkillEffectActive(strengthSkillEffectObject.Get(), strengthLookSources != 0);
    SetSpeedSkillEffectActive(false);
    SetSpeedAfterimageActive(false);
    HideArrow();
    RemoveAllSlowMotionEffects();
}

// ---- being hit, shields and skill effects ----

void Hero::OnAttackedByEnemy() {
    if (IsHit() || IsInvincible() || !IsInPlay()) return;
    // Marks the death first, so that a second hit arriving during the steps below returns at once.
    Die();
    targetPosition.reset();
    // A running landing pin would otherwise go on placing the body and end in FinishSettling,
    // which asserts that the hero is not dead.
    StopAllTasks();
    moveDirection = glm::vec3(0.0f);
    RetractWebs();
    HideArrow();
    if (SlowMotionManager* slowMotion = SlowMotionManager::TryGet()) {
        // Only the aiming and strike effects are removed here, so that they do not mix with the
        // death effect. ApplyHitSlowMotion replaces an earlier hit effect itself.
        for (std::optional<std::string>* id : {&directionSelectEffectId, &attackEffectId}) {
            if (*id) slowMotion->RemoveSlowMotionEffect(**id);
            id->reset();
        }
    }
    if (Managers::HitEffectPool* effects = Managers::HitEffectPool::Instance(); effects && chestTransform)
        effects->PlayHitEffect(chestTransform.Get(), false);
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::HeroDeath);
    ApplyHitSlowMotion(kDeathSlowMotionSeconds);
    EnableRagdoll();
    OnHeroDeath();
    if (Managers::GameStateManager* state = Managers::GameStateManager::TryGet())
        state->TriggerDefeat();
    else
        engine::Log::Warning("[Hero] GameStateManager实例未找到，无法触发失败！");
}

bool Hero::IsInPlay() const {
    const PlayerControlAggregator* gate = PlayerControlAggregator::TryGet();
    // Without a gate the hero counts as in play and can be killed.
    return !gate || gate->IsAllowedFromUI();
}

void Hero::ApplyHitSlowMotion(float duration) {
    SlowMotionManager* slowMotion = SlowMotionManager::TryGet();
    if (!slowMotion) return;
    if (hitSlowMotionEffectId) slowMotion->RemoveSlowMotionEffect(*hitSlowMotionEffectId);
    hitSlowMotionEffectId = slowMotion->ApplyAttackSlowMotion(duration, kDeathTimeScale, kDeathPriority);
}

void Hero::EnableRagdoll() {
    // The order matters: the animator has to stop writing the bones before physics takes them
    // over, and the hero's own collider has to be off so that the parts do not collide with it.
    // The force comes last because it moves only bodies that are no longer kinematic.
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
    if (engine::Collider* own = selfCollider.Get()) own->SetEnabled(false);
    SetRagdollCollidersActive(true);
    if (engine::Rigidbody* body = rb.Get()) body->SetIsKinematic(true);
    for (const auto& part : ragdollRigidbodies)
        if (part) Utils::PhysicsUtils::ApplyHitForce(part.Get(), kRight, kDeathPushForce, kDeathPushRandomness);
}

void Hero::ForceBounceUp() {
    if (IsHit()) return;
    // Unlike GetRepelledByShield, this also works during a repel: the stop ends the old one before
    // the upward one begins.
    StopMovingForRepel();
    isSlowingDownForShield = false;
    repelSpeedMultiplier = 1.0f;
    RemoveAllSlowMotionEffects();
    HideArrow();  // the aiming itself goes on
    targetPosition = RaycastEndPoint(CurrentCenter(), kUp, raycastMaxDistance, WallMask());
    RetractWebs();
    StartRepelMovement(kUp);
}

void Hero::SetShieldEffectState(bool inShieldZone) {
    // Inside the zone the hero is slowed on purpose: no warning while it crawls through.
    if (inShieldZone) RetractWebs();
    // The warning sense is on exactly when the hero is outside the zone, so each path that ends a
    // slowdown has to call this with false.
    if (Weapons::SpiderSense* sense = Weapons::SpiderSense::TryGet()) sense->SetSpiderSenseActive(!inShieldZone);
}

void Hero::ForceResetShieldStates() {
    if (!isSlowingDownForShield && !IsBeingRepelled()) return;
    isSlowingDownForShield = false;
    // The target is kept, so the hero flies on to the same landing, only without the repel speed.
    if (IsBeingRepelled()) EndRepel();
    SetShieldEffectState(false);
}

void Hero::SetSkillEffectActive(engine::GameObject* effect, bool active) {
    if (!effect) return;
    if (active) {
        if (!effect->ActiveSelf()) effect->SetActive(true);
        for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->Play(true);
        return;
    }
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (effect->ActiveSelf()) effect->SetActive(false);
}

void Hero::SetSpeedSkillEffectActive(bool active) { SetSkillEffectActive(speedSkillEffectObject.Get(), active); }

namespace {
// Each source owns a bit, so releasing one leaves the others in place. With bits 1 and 2 held the
// value is 3; releasing 1 leaves 2, which is not zero, and the effect stays on.
void Hold(unsigned& sources, Hero::Guard source, bool held) {
    if (held) sources |= static_cast<unsigned>(source);
    else sources &= ~static_cast<unsigned>(source);
}
}  // namespace

void Hero::DescribeForDump(nlohmann::json& entry) const {
    entry["externalSpeedMultiplier"] = externalSpeedMultiplier;
    entry["climbSpeedMultiplier"] = climbSpeedMultiplier;
    entry["invincible"] = IsInvincible();
    entry["moving"] = IsMoving();
    entry["dead"] = IsHit();
}

void Hero::SetInvincible(bool invincible, Guard source) { Hold(invincibleSources, source, invincible); }

void Hero::SetStrengthSkillEffectActive(bool active, Guard source) {
    Hold(strengthLookSources, source, active);
    // The look ends only when the last source lets go.
    SetSkillEffectActive(strengthSkillEffectObject.Get(), strengthLookSources != 0);
}

void Hero::SetSpeedAfterimageActive(bool active) {
    // Looked up on first use and again while it is empty. A hero without the component simply
    // leaves no copies behind.
    if (!afterimageController) afterimageController = GetComponent<GhostAfterimageController>();
    if (GhostAfterimageController* afterimages = afterimageController.Get()) afterimages->SetActive(active);
}

void Hero::PlayIdleOnCurrentSurface() {
    if (!animator) return;
    // Probes afresh instead of using the cached state, so it is right even directly after the hero
    // has been placed somewhere. With no surface in reach it falls back to the ground pose.
    switch (DetectPositionState()) {
        case HeroPositionState::Ceiling: PlayState("Ceil Landing"); break;
        case HeroPositionState::LeftWall:
        case HeroPositionState::RightWall: PlayState("Wall Landing"); break;
        default: PlayState("Ground Landing"); break;
    }
}

void Hero::Register(engine::TypeRegistry& registry) {
    registry.Register<Hero>("Tarrowin::Characters::Hero")
        .Field("moveSpeed", &Hero::moveSpeed)
        .Field("animator", &Hero::animator)
        .Field("raycastMaxDistance", &Hero::raycastMaxDistance)
        .Field("arrowPrefab", &Hero::arrowPrefab)
        .Field("directionCircleRadius", &Hero::directionCircleRadius)
        .Field("moveThreshold", &Hero::moveThreshold)
        .Field("attackAnimations", &Hero::attackAnimations)
        .Field("shieldSlowdownFactor", &Hero::shieldSlowdownFactor)
        .Field("repelSpeedMultiplier", &Hero::repelSpeedMultiplier)
        .Field("enableMovementCompensation", &Hero::enableMovementCompensation)
        .Field("externalSpeedMultiplier", &Hero::externalSpeedMultiplier)
        .Field("speedSkillEffectObject", &Hero::speedSkillEffectObject)
        .Field("strengthSkillEffectObject", &Hero::strengthSkillEffectObject);
}

}  // namespace Tarrowin::Characters
