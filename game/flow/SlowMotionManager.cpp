/*
 * Turns a list of slow-motion claims into one engine time scale. The Apply methods just append a
 * claim and return its id; the engine is untouched until Update, which drops expired claims, picks
 * the highest priority and writes the scale and the physics step. Both writes start from the
 * normal values that Initialize stored, so Initialize, which Awake calls, has to run while time
 * goes at normal speed.
 */
#include "flow/SlowMotionManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Random.h"

namespace Tarrowin::Managers {
namespace {

constexpr const char* kDirectionSelectId = "DirectionSelect";

// The first block of a new random GUID: eight lower-case hexadecimal digits.
std::string ShortGuid() {
    // Eight digits and the terminating null; %08x pads small values with leading zeros.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(engine::Random::Bits()));
    return text;
}

}  // namespace

bool SlowMotionManager::SlowMotionEffect::IsExpired() const {
    if (isPersistent) return false;
    // A 0.5 s claim made at 10.0 is gone at 10.5. One with zero duration is dropped by the next
    // Update before it can take effect.
    return duration <= engine::Time::UnscaledTime() - startTime;
}

void SlowMotionManager::Awake() {
    MonoSingleton::Awake();
    Initialize();
}

void SlowMotionManager::Initialize() {
    originalTimeScale = engine::Time::TimeScale();
    originalFixedDeltaTime = engine::Time::FixedDeltaTime();
}

std::string SlowMotionManager::ApplyAttackSlowMotion(float duration, float timeScale, int priority) {
    SlowMotionEffect effect;
    effect.id = "Attack_" + ShortGuid();
    effect.timeScale = timeScale;
    effect.duration = duration;
    effect.startTime = engine::Time::UnscaledTime();
    effect.priority = priority;
    activeEffects.push_back(effect);
    return effect.id;
}

std::string SlowMotionManager::ApplyDirectionSelectSlowMotion(float timeScale, int priority) {
    // Persistent claims do not expire, so without this a second call would leave two under the
    // same id.
    RemoveSlowMotionEffect(kDirectionSelectId);
    SlowMotionEffect effect;
    effect.id = kDirectionSelectId;
    effect.timeScale = timeScale;
    effect.startTime = engine::Time::UnscaledTime();
    effect.isPersistent = true;
    effect.priority = priority;
    activeEffects.push_back(effect);
    return effect.id;
}

void SlowMotionManager::RemoveSlowMotionEffect(const std::string& effectId) {
    std::erase_if(activeEffects, [&](const SlowMotionEffect& e) { return e.id == effectId; });
}

void SlowMotionManager::RemoveAllSlowMotionEffects() { activeEffects.clear(); }

void SlowMotionManager::RestoreOriginalTime() {
    activeEffects.clear();
    engine::Time::SetTimeScale(originalTimeScale);
    engine::Time::SetFixedDeltaTime(originalFixedDeltaTime);
}

void SlowMotionManager::Update() {
    std::erase_if(activeEffects, [](const SlowMotionEffect& e) { return e.IsExpired(); });
    if (activeEffects.empty()) {
        // Held every frame, so nobody else's change of the time scale survives.
        engine::Time::SetTimeScale(originalTimeScale);
        engine::Time::SetFixedDeltaTime(originalFixedDeltaTime);
        return;
    }
    // Strictly greater replaces: among equal priorities the earliest claim wins.
    const SlowMotionEffect* winner = &activeEffects.front();
    for (const SlowMotionEffect& e : activeEffects)
        if (e.priority > winner->priority) winner = &e;
    engine::Time::SetTimeScale(winner->timeScale);
    // The step is scaled from the stored normal value, since scaling the current one would shrink
    // it further with each frame. At scale 0.25 a normal step of 0.02 becomes 0.005.
    engine::Time::SetFixedDeltaTime(originalFixedDeltaTime * winner->timeScale);
}

void SlowMotionManager::OnDisable() { RestoreOriginalTime(); }

void SlowMotionManager::OnApplicationPause(bool paused) {
    // Pausing drops the claims for good; resuming does not bring them back.
    if (paused) RestoreOriginalTime();
}

void SlowMotionManager::Register(engine::TypeRegistry& registry) {
    registry.Register<SlowMotionManager>("Tarrowin::Managers::SlowMotionManager");
}

}  // namespace Tarrowin::Managers
