/*
 * Simulates particles and draws them as quads that face the camera. Play restarts the emitter with
 * a burst pending; each Update moves the living particles first, then emits the burst and the
 * steady flow, and Collect writes the vertices. After Stop, remaining particles live out their
 * time in StoppedEmitting. Update does nothing once the state is Stopped, which it becomes when
 * emission has ended and no particle is left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A soft round dot, drawn when the material brings no texture of its own.
const Texture* DefaultParticleTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<std::uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = &px[static_cast<std::size_t>(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // The factor 1.6 gives a solid core: alpha is full up to 0.375 of the radius, 0.8
                // (204) at half the radius and 0 at the rim.
                p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, a * 1.6f) * 255.0f));
            }
        auto t = Texture::Create(n, n, px.data());
        t->SetName("Default-Particle");
        return t;
    }();
    return dot.get();
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // The systems found are called with false, so that each handles only itself and does not
        // walk its own subtree again.
        for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) ps->Play(false);
        return;
    }
    // A one-shot effect still counts as playing after its emission ends, until its last particle
    // dies, so Play does not restart it during that time.
    if (state == State::Playing) return;
    Restart();
}

void ParticleSystem::Restart() {
    if (!seeded) {
        // Seeded once per system, so a replay continues the random sequence instead of repeating
        // the same burst.
        random.seed(static_cast<std::uint32_t>(GetInstanceID() * 2654435761u + 1u));
        seeded = true;
    }
    state = State::Playing;
    emitting = true;
    time = 0.0f;
    emitCarry = 0.0f;
    // The burst leaves on the next simulation step, so a Stop and Play in the same frame (a
    // pooled effect replayed) gives one burst, not two.
    burstPending = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (withChildren) {
        for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) ps->Stop(false, behavior);
        return;
    }
    emitting = false;
    // A burst that has not left yet is cancelled too.
    burstPending = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles.clear();
    state = particles.empty() ? State::Stopped : State::StoppedEmitting;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) ps->Clear(false);
        return;
    }
    ClearSelf();
}

void ParticleSystem::ClearSelf() {
    particles.clear();
    // A playing system stays playing and goes on emitting; only one that was waiting for its last
    // particles is finished by this.
    if (state == State::StoppedEmitting) state = State::Stopped;
}

void ParticleSystem::Awake() {
    if (texturePath.empty() || SharedMaterial()) return;
    auto material = Material::Create("Legacy Shaders/Particles/Alpha Blended");
    material->SetTexture("_MainTex", Texture::Load(texturePath));
    SetSharedMaterial(std::move(material));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Clearing also resets the state to Stopped, so that Play in OnEnable starts afresh.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Emit(int count) {
    // Cut to the room left: with 95 alive and a maximum of 100, a request for 10 emits 5.
    count = std::min(count, maxParticles - static_cast<int>(particles.size()));
    if (count <= 0) return;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    for (int i = 0; i < count; ++i) {
        glm::vec3 dir;
        // Points are drawn from a cube and those outside the unit sphere are rejected, or
        // directions towards the cube's corners would come up more often. Points near the centre
        // are rejected because normalising divides by the length.
        do dir = {unit(random), unit(random), unit(random)};
        while (glm::dot(dir, dir) > 1.0f || glm::dot(dir, dir) < 1e-4f);
        dir = glm::normalize(dir);
        // Particles start on the sphere's surface and fly outward. The minimum lifetime keeps the
        // division by lifetime in Collect away from zero.
        Particle p{dir * shapeRadius, dir * startSpeed, 0.0f, std::max(0.01f, startLifetime)};
        if (simulateInWorldSpace) {
            // With w = 1 the position takes the object's translation; with w = 0 the velocity
            // takes only rotation and scale.
            p.position = glm::vec3(m * glm::vec4(p.position, 1.0f));
            p.velocity = glm::vec3(m * glm::vec4(p.velocity, 0.0f));
        }
        particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (state == State::Stopped) return;
    const float dt = engine::Time::DeltaTime();
    // Gravity acts in world space; a local simulation takes it into the object's frame.
    glm::vec3 gravity = glm::vec3(0.0f, -9.81f, 0.0f) * gravityModifier;
    if (!simulateInWorldSpace) gravity = glm::vec3(glm::inverse(GetTransform().LocalToWorldMatrix()) * glm::vec4(gravity, 0.0f));
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still aged and
            // moved in this step. This changes the order of the particles.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emitted after the loop above, so new particles are first drawn at age 0, where they started.
    if (emitting && burstPending) {
        burstPending = false;
        Emit(burstCount);
    }
    if (emitting) {
        // With a duration of 0 a looping system would take steps of length 0 and never leave the
        // loop below.
        const float cycle = std::max(0.0001f, duration);
        float left = dt;
        while (emitting && left > 0.0f) {
            // A frame is split at the cycle's end: at time 0.9 of a 1 second cycle, a dt of 0.3
            // runs 0.1, wraps with a new burst, then runs 0.2.
            const float step = std::min(left, cycle - time);
            emitCarry += rateOverTime * step;
            // The fraction is carried over, or low rates would emit nothing: at 10 per second and
            // a dt of 0.25, the first step gives 2.5 and emits 2, the next gives 3.0 and emits 3.
            const int n = static_cast<int>(emitCarry);
            emitCarry -= static_cast<float>(n);
            Emit(n);
            time += step;
            left -= step;
            if (time >= cycle) {
                if (looping) {
                    time = 0.0f;
                    Emit(burstCount);
                } else {
                    time = cycle;
                    emitting = false;
                }
            }
        }
    }
    if (!emitting && particles.empty()) state = State::Stopped;
}

void ParticleSystem::Collect(DrawList& list, const CameraView& view) {
    if (particles.empty()) return;
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    // glm indexes by column first, so these are the first two rows of the view rotation: the
    // camera's right and up in world space.
    const glm::vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
    const glm::vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
    const auto material = SharedMaterial();
    const glm::vec4 tint = material ? material->Color() : glm::vec4(1.0f);
    const Texture* texture = material && material->MainTexture() ? material->MainTexture().get() : DefaultParticleTexture();
    // Room is taken for exactly six vertices per particle, which the loop below must fill. The
    // whole system gets one depth, that of the object's origin.
    Vertex* v = list.AddTriangles(particles.size() * 6, texture, BlendMode::Alpha, 3000, sortingOrder, view.DepthOf(glm::vec3(m[3])));
    for (const Particle& p : particles) {
        const float t = p.age / p.lifetime;
        const glm::vec3 c = simulateInWorldSpace ? p.position : glm::vec3(m * glm::vec4(p.position, 1.0f));
        // Half the size, as corners are offset from the centre: shrinking from 1 to 0, a particle
        // at half its life has h = 0.25.
        const float h = (startSize + (endSize - startSize) * t) * 0.5f;
        const glm::vec4 color = (startColor + (endColor - startColor) * t) * tint;
        // The corners run round the quad as a, b, d, e, and the two triangles share the diagonal
        // from a to d.
        const glm::vec3 a = c + (-right - up) * h, b = c + (right - up) * h, d = c + (right + up) * h, e = c + (-right + up) * h;
        *v++ = {a, {0, 0}, color};
        *v++ = {b, {1, 0}, color};
        *v++ = {d, {1, 1}, color};
        *v++ = {a, {0, 0}, color};
        *v++ = {d, {1, 1}, color};
        *v++ = {e, {0, 1}, color};
    }
}

}  // namespace engine
