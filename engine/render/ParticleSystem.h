#pragma once
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A burst of camera-facing particles: `burstCount` at the start of each cycle plus
// `rateOverTime` a second while the cycle runs (`duration` seconds of scaled time, repeating
// when looping). Particles fly out in random directions at `startSpeed`, fall with
// `gravityModifier`, and blend from the start colour and size to the end ones over their life.
// Simulated in local space (they follow the object) unless simulateInWorldSpace is set. A
// template may name a picture in "texture" that every particle shows (a word, a spark).
class ParticleSystem : public Renderer {
public:
    // Starts a new cycle unless already playing; with children, every particle system below
    // (inactive ones included) does the same.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    // Playing: started and not stopped, until a finished cycle's particles are gone.
    bool IsPlaying() const { return state == State::Playing; }
    bool IsEmitting() const { return emitting; }
    bool IsStopped() const { return state == State::Stopped; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle.
    float Time() const { return time; }

    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    bool Loop() const { return looping; }
    void SetLoop(bool value) { looping = value; }
    int BurstCount() const { return burstCount; }
    void SetBurstCount(int value) { burstCount = value; }
    float RateOverTime() const { return rateOverTime; }
    void SetRateOverTime(float value) { rateOverTime = value; }
    const Color& StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }

    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Collect(DrawList& list, const CameraView& view) override;

private:
    enum class State { Stopped, Playing, StoppedEmitting };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };
    void Restart();
    void Emit(int count);
    void ClearSelf();

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 0.6f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0.0f;
    int burstCount = 12;
    float rateOverTime = 0.0f;
    int maxParticles = 200;
    float shapeRadius = 0.1f;
    bool simulateInWorldSpace = false;
    std::string texturePath;

    State state = State::Stopped;
    bool emitting = false;
    bool burstPending = false;
    float time = 0.0f;
    float emitCarry = 0.0f;
    std::vector<Particle> particles;
    std::minstd_rand random{12345u};
    bool seeded = false;
};

}  // namespace engine
