#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class MeshRenderer;
class Transform;
class TypeRegistry;

// Plays an animator controller: each layer runs its state machine on scaled time after the
// frame's Update (the animation system ticks it), takes transitions when their parameters and
// exit times allow, calls the clips' events on the components of its own object and lays the
// clips' curves on the objects below it, blended through cross-fades. Setting a
// parameter the controller does not declare logs a warning and does nothing. Disabling the
// animator freezes it; enabling it again starts it over from the default states with the
// parameters' defaults.
class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // The controller at an assets path; loads it and starts the default states.
    const std::string& ControllerPath() const { return controllerPath; }
    void SetController(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* RuntimeController() const { return controller.get(); }

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // Jumps to a state (layer -1: the first layer that has it). Without a time, a state that
    // is already playing keeps going and another starts from its beginning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into a state over a part of the current state's length, or over seconds.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    void SetBool(std::string_view parameter, bool value);
    void SetInteger(std::string_view parameter, int value);
    void SetFloat(std::string_view parameter, float value);
    bool GetBool(std::string_view parameter) const;
    int GetInteger(std::string_view parameter) const;
    float GetFloat(std::string_view parameter) const;
    bool HasParameter(std::string_view parameter) const;
    const std::vector<AnimatorController::Parameter>& Parameters() const;

    int LayerCount() const { return static_cast<int>(layers.size()); }
    // During a cross-fade the current state is the one being left.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // The length of a clip of the controller, or `fallback` without a controller or such a clip.
    float ClipLength(std::string_view clip, float fallback) const;

    // The stand-in visual: the current clips' tint on layer 0, blended through a cross-fade.
    // When the controller's clips give tints, the animation system lays it over the colour of
    // the mesh renderers below the animator.
    glm::vec4 CurrentTint() const;
    void ApplyTint();
    // Lays the current clips' curves on the objects they name, blended through a cross-fade. A
    // property that the playing clip leaves alone goes back to the value it had when the
    // controller was bound, so that no pose of one clip lingers into the next.
    void ApplyCurves();

    // One step of `deltaTime` scaled seconds (the animation system's call).
    void Advance(float deltaTime);

    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.0f;  // normalised, loops counted
    };
    struct LayerRun {
        Playing current;
        Playing next;  // valid while a transition runs
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        bool inTransition = false;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // One animated property of one object; rotations are held as quaternions (x, y, z, w).
    struct Binding {
        Ref<Transform> transform;
        Ref<MeshRenderer> renderer;
        AnimatorController::CurveProperty property = AnimatorController::CurveProperty::LocalPosition;
        glm::vec4 rest{0.0f};
    };

    void Restart();
    int ResolveLayer(std::string_view state, int layer, const char* call) const;
    Value* FindValue(std::string_view parameter, AnimatorController::ParameterType type, const char* call);
    const Value* FindValue(std::string_view parameter, AnimatorController::ParameterType type, const char* call) const;
    float StateLength(int layer, int state) const;
    float StateSpeed(int layer, int state) const;
    const AnimatorController::Clip* StateClip(int layer, int state) const;
    void StartTransition(int layer, int to, float durationSeconds, float offset);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void FireEvents(int layer, const Playing& playing, float from, float to);
    bool TryTransitions(int layer, float from, float to);
    void Step(int layer, Playing& playing, float deltaTime, float& from, float& to) const;
    void Bind();
    int BindingFor(const AnimatorController::Clip& clip, const AnimatorController::Curve& curve);  // -1: none
    void Sample(int layer, const Playing& playing, std::vector<glm::vec4>& out) const;
    void Write(const Binding& binding, const glm::vec4& value) const;

    std::string controllerPath;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<LayerRun> layers;
    std::vector<Value> values;  // by parameter index
    std::vector<Binding> bindings;
    std::vector<std::vector<int>> curveBindings;  // by clip, then curve: the binding it drives (-1: none)
    std::vector<glm::vec4> sampled, blending;     // per binding, reused every frame
    bool bound = false;
    float speed = 1.0f;
    bool wasDisabled = false;
};

}  // namespace engine
