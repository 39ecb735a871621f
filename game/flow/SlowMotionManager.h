#pragma once
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "foundation/MonoSingleton.h"

namespace engine { class TypeRegistry; }

namespace Tarrowin::Managers {

// The only owner of the engine's time scale. Callers add named slow-motion claims, timed (in
// real seconds) or persistent; once a frame the strongest live claim sets the time scale and the
// physics step shrinks with it, so the world slows down without the physics losing precision.
class SlowMotionManager : public Framework::MonoSingleton<SlowMotionManager> {
public:
    struct SlowMotionEffect {
        std::string id;
        float timeScale = 1.0f;
        float duration = 0.0f;   // real seconds
        float startTime = 0.0f;  // unscaled time when it was made
        bool isPersistent = false;
        int priority = 0;

        bool IsExpired() const;
    };

    // A timed claim with a fresh "Attack_xxxxxxxx" id.
    std::string ApplyAttackSlowMotion(float duration, float timeScale, int priority);
    // The one persistent aiming claim, replacing an earlier one; returns "DirectionSelect".
    std::string ApplyDirectionSelectSlowMotion(float timeScale, int priority);
    void RemoveSlowMotionEffect(const std::string& effectId);
    // Normal time returns with the next frame update.
    void RemoveAllSlowMotionEffects();
    // Normal time at once.
    void RestoreOriginalTime();
    // Takes the engine's current time scale and physics step as the normal ones.
    void Initialize();

    const std::vector<SlowMotionEffect>& ActiveEffects() const { return activeEffects; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    float originalTimeScale = 1.0f;
    float originalFixedDeltaTime = engine::Time::kDefaultFixedDeltaTime;
    std::vector<SlowMotionEffect> activeEffects;
};

}  // namespace Tarrowin::Managers
