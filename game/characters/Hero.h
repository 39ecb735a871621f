#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/RagdollPoses.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class Animator;
class Camera;
class Collider;
class GameObject;
class Rigidbody;
class Template;
class TypeRegistry;
struct Collision;
}  // namespace engine

namespace Tarrowin::Weapons { class SpiderWeb; }

namespace Tarrowin::Characters {

class GhostAfterimageController;

// The player's character. A touch aims from the hero toward the finger, a drag bends the aim,
// a short hold slows the world while the player aims, and the release launches the hero along
// the aim: a web line, a straight flight at constant speed to the wall, floor or ceiling the aim
// meets, a landing there. Touching an enemy on the way strikes it.
class Hero : public engine::Component {
public:
    enum class HeroPositionState { Ground = 0, Ceiling = 1, LeftWall = 2, RightWall = 3, Unknown = 4 };
    enum class MoveDirectionType { Left = 0, Right = 1, Up = 2, Down = 3, Diagonal = 4, None = 5 };

    static constexpr float directionThreshold = 0.9f;
    static constexpr float horizontalThreshold = 0.3f;
    static constexpr float HORIZONTAL_OFFSET = -0.01f;
    static constexpr float UP_OFFSET = 0.01f;
    static constexpr float DOWN_OFFSET = 0.04f;
    static constexpr float Z_AXIS_MIN_BOUND = -1.0f;
    static constexpr float Z_AXIS_MAX_BOUND = 1.0f;
    static constexpr float TARGET_Z_POSITION = 0.0f;
    static constexpr float slowMoThreshold = 0.1f;
    static constexpr float POSITION_DETECTION_INTERVAL = 0.1f;
    // The hero's centre, where rays start and flights end, relative to its position.
    static inline const glm::vec3 centerOffset{0.0f, 0.3f, 0.0f};

    // The struck enemy's object.
    static inline engine::Event<engine::GameObject*> OnPlayerAttackEnemy;
    static inline engine::Event<> OnHeroDeath;

    // The hero made last, while it lives.
    static Hero* Instance() { return instance.Get(); }

    static MoveDirectionType GetMoveDirectionType(const glm::vec3& direction);
    // Turns the hero to face left or right along a clearly sideways direction.
    void UpdateModelDirection(const glm::vec3& direction);

    // For the tutorial and the rescue sequence.
    void PerformMoveForTutorial(const glm::vec3& direction);
    void ShowDirectionArrowTowardsScreenPoint(glm::vec2 screenPoint);
    void HideDirectionArrowForTutorial() { HideArrow(); }
    bool IsMovingForTutorial() const { return IsMoving(); }

    // Launches a move along `selectedDir`; a flight in progress is redirected.
    void HandleMove(const glm::vec3& selectedDir);
    void SetExternalSpeedMultiplier(float multiplier);
    // The climbing mode's factor by height. It multiplies the external one (the speed skill)
    // rather than replacing it, so neither overwrites the other.
    void SetClimbSpeedMultiplier(float multiplier);
    float EffectiveSpeedMultiplier() const;
    HeroPositionState GetCurrentPositionState();
    glm::vec3 LastAttackMoveDirection() const { return lastAttackMoveDirection; }
    const glm::vec3& MoveDirection() const { return moveDirection; }
    bool IsMoving() const {
        return motion == MotionState::Flying || motion == MotionState::SpecialMove || motion == MotionState::Repelled;
    }
    bool IsSelectingDirection() const { return isSelectingDirection; }
    const glm::vec3& SelectedDirection() const { return selectedDirection; }

    // Who holds the hero invincible (and, for the revive grace and the strength skill, in the
    // strength look): it stays so while any of them does, so one ending leaves the others' hold.
    enum class Guard : unsigned { Plain = 1, Victory = 2, ReviveGrace = 4, StrengthSkill = 8 };
    void SetInvincible(bool invincible, Guard source = Guard::Plain);
    bool IsInvincible() const { return invincibleSources != 0; }
    // Every enemy hit and hazard ends here: the hero dies once, unless it is invincible.
    void OnAttackedByEnemy();
    // False behind the home screen: a hit there would leave a dead hero in a level that can be
    // neither lost nor won, so enemies hold their attacks until play is handed over.
    bool IsInPlay() const;
    bool IsHit() const { return motion == MotionState::Dead; }
    const std::vector<engine::Ref<engine::Collider>>& RagdollColliders() const { return ragdollColliders; }
    const std::vector<engine::Ref<engine::Rigidbody>>& RagdollRigidbodies() const { return ragdollRigidbodies; }
    const RagdollPoses& RagdollPartPoses() const { return ragdollPoses; }
    // Thrown back along `reboundDirection` by a shield or a boss, aiming cancelled.
    void GetRepelledByShield(const glm::vec3& reboundDirection);
    // Thrown straight up off a dead zone.
    void ForceBounceUp();
    bool IsBeingRepelled() const { return motion == MotionState::Repelled; }
    // Inside a shield enemy's zone the hero flies at shieldSlowdownFactor of its speed.
    void SetShieldSlowdown(bool isSlowing) { isSlowingDownForShield = isSlowing; }
    bool IsSlowingDownForShield() const { return isSlowingDownForShield; }
    void SetShieldEffectState(bool inShieldZone);
    void ForceResetShieldStates();
    void SetSpeedSkillEffectActive(bool active);
    void SetStrengthSkillEffectActive(bool active, Guard source = Guard::StrengthSkill);
    void SetSpeedAfterimageActive(bool active);
    // Where hit effects play: the child "Chest", else the hero itself.
    engine::Transform* GetChestTransform() const { return chestTransform.Get(); }
    // Back to a standing, living hero (revive, restart, level change); the caller places it.
    void ResetHeroState();
    void PlayIdleOnCurrentSurface();

    static void Register(engine::TypeRegistry& registry);
    // What scripted runs check: the speed factor, whether the hero can be hurt, is in flight or dead.
    void DescribeForDump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // What the hero's body is doing. Only the transitions below change it, each asserting
    // where it may come from; aiming, strikes, shield zones and invincibility run beside it.
    enum class MotionState {
        Standing,     // on a surface or at rest; drift is corrected
        Settling,     // just landed, pinned in place for a few physics steps
        Flying,       // on a web line toward targetPosition
        SpecialMove,  // along the hero's own surface (walk, wall run, ceiling), no web
        Repelled,     // thrown off by a shield, a boss or a dead zone, until it lands
        Dead,         // a ragdoll until the reset
    };
    void BeginFlight(bool special);
    void BeginRepel();
    void EndRepel();
    void Halt();
    void Land();
    void FinishSettling();
    void Die();
    void Revive();

    // Aiming.
    void HandleDirectionSelection();
    void TryStartDirectionSelectSlowMotion();
    void RemoveDirectionSelectSlowMotion();
    glm::vec3 CalculateClickDirection(glm::vec2 screenPoint);
    void UpdateSelectedDirectionByDrag(glm::vec2 screenPoint);
    bool IsPointerOverUIObject(glm::vec2 screenPoint);
    void ShowArrow();
    void HideArrow();
    void UpdateArrowDisplayImmediate();
    void UpdateArrowDisplayInFixedUpdate();
    void PlaceArrow(const glm::vec3& heroPosition);
    void CancelAiming();
    void OnEffectiveControlChanged(bool controlEnabled);
    void OnVictoryCloseupStateChanged(bool isActive);
    void OnPlayerControlStateChanged(bool canControl) { canPlayerControl = canControl; }
    engine::Camera* MainCamera();

    // Flight.
    HeroPositionState DetectPositionState();
    glm::vec3 RaycastEndPoint(const glm::vec3& start, const glm::vec3& direction, float maxDistance, int layerMask);
    void StartMoving(const glm::vec3& direction, const std::string& specialAnimationName, bool isSpecial);
    void SetSpiderWebState(bool isActive, const glm::vec3& direction, bool useBothHands);
    void MovePlayer();
    void ArriveAtTarget();
    bool OverlapsLevel(const glm::vec3& position, float skin) const;
    glm::vec3 NearestClearPosition(const glm::vec3& position) const;
    void StopMoving() { EndFlight(true); }
    void StopMovingForRepel() { EndFlight(false); }
    // Ends a flight where the hero is; a landing pins the body, a hard stop kills its velocity.
    void EndFlight(bool landed);
    void RetractWebs() { SetSpiderWebState(false, glm::vec3(0.0f), false); }
    engine::Task PinPositionAfterLanding();
    void PreventUnwantedPhysicsMovement();
    void PlayLandingState(HeroPositionState state);
    void PlayState(const std::string& state);
    void ApplyConstraints();
    void PrepareBodyForFlight(engine::Rigidbody& body);
    void SettleBody(engine::Rigidbody& body);
    glm::vec3 CurrentPosition() const;
    glm::vec3 CurrentCenter() const { return CurrentPosition() + centerOffset; }
    void SetPosition(const glm::vec3& position);

    // Strikes, repels, slow motion, ragdoll.
    void HandleContact(const engine::Collision& collision);
    void StrikeEnemy(engine::GameObject* enemy);
    void KeepInDepthRange();
    engine::Task ResetAttackFlagAfterDelay();
    void StartRepelMovement(const glm::vec3& direction);
    void RemoveAllSlowMotionEffects();
    void ApplyHitSlowMotion(float duration);
    void EnableRagdoll();
    static void SetSkillEffectActive(engine::GameObject* effect, bool active);
    void SetupRagdoll();
    void SetRagdollCollidersActive(bool active);

    float moveSpeed = 5.0f;
    engine::Ref<engine::Animator> animator;
    std::optional<glm::vec3> targetPosition;
    float raycastMaxDistance = 50.0f;
    engine::Ref<engine::Rigidbody> rb;
    glm::vec3 moveDirection{0.0f};
    glm::vec3 lastNonZeroMoveDir{0.0f};
    glm::vec3 lastAttackMoveDirection{0.0f};
    MotionState motion = MotionState::Standing;
    float lastPhysicsPreventionTime = 0.0f;
    engine::Ref<Weapons::SpiderWeb> leftSpiderWeb;
    engine::Ref<Weapons::SpiderWeb> rightSpiderWeb;
    engine::AssetRef<engine::Template> arrowPrefab;
    engine::Ref<engine::GameObject> arrowInstance;
    float directionCircleRadius = 1.5f;
    bool isSelectingDirection = false;
    glm::vec3 selectedDirection{0.0f};
    glm::vec3 lastWallNormal{0.0f};
    glm::vec3 finalTargetNormal{0.0f};
    bool canPlayerControl = false;
    unsigned invincibleSources = 0;
    unsigned strengthLookSources = 0;
    engine::Ref<engine::Collider> selfCollider;
    engine::Ref<engine::Transform> chestTransform;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodies;
    RagdollPoses ragdollPoses;  // the parts as built, for standing up whole after a death
    std::optional<std::string> hitSlowMotionEffectId;
    float touchStartTime = 0.0f;
    bool slowMoPending = false;
    std::optional<std::string> directionSelectEffectId;
    std::optional<std::string> attackEffectId;
    float moveThreshold = 0.5f;
    glm::vec2 touchStartPosition{0.0f};
    bool isTouchValid = false;
    std::vector<std::string> attackAnimations{"Attack From Ground To Wall", "Attack From Air To Wall",
                                              "Attack Tilt From Ceil To Ground", "Attack From Air To Ground"};
    bool isSlowingDownForShield = false;
    float shieldSlowdownFactor = 0.05f;
    float repelSpeedMultiplier = 1.0f;
    bool enableMovementCompensation = true;
    bool isPlayerAttacking = false;
    float externalSpeedMultiplier = 1.0f;
    float climbSpeedMultiplier = 1.0f;
    engine::Ref<engine::GameObject> speedSkillEffectObject;
    engine::Ref<engine::GameObject> strengthSkillEffectObject;
    engine::Ref<GhostAfterimageController> afterimageController;
    float lastPositionDetectionTime = 0.0f;
    HeroPositionState cachedPositionState = HeroPositionState::Unknown;
    bool positionStateCached = false;
    engine::Ref<engine::Camera> cachedMainCamera;
    std::vector<engine::RaycastResult> uiRaycastResults;

    engine::Subscription effectiveControlSubscription;
    engine::Subscription closeupSubscription;
    engine::Subscription homeControlSubscription;

    static inline engine::Ref<Hero> instance;
};

}  // namespace Tarrowin::Characters
