#pragma once

namespace engine {

// A piece of the engine that the frame loop drives (input, physics, tweens, rendering, audio).
// Systems run in the order they were added to the application.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                  // input
    virtual void FixedStep(float /*seconds*/) {}  // physics
    virtual void AfterFixedStep() {}              // contact callbacks
    virtual void AfterUpdate() {}                 // tweens
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void Shutdown() {}
};

}  // namespace engine
