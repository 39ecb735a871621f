/*
 * Runs an animator controller on one game object: state machines per layer, cross-fades, clip
 * events and the laying of curves and tints on the objects below. Advance moves each layer's
 * normalised time, fires the events passed in that step and then looks for a transition to take;
 * ApplyCurves and ApplyTint turn the resulting state into poses and colours. Restart builds the
 * layer runs and parameter values in the controller's own order, so one index serves both sides.
 * Bindings are made lazily by the first ApplyCurves after a controller change and give each
 * animated property one slot. Event methods may call back into the animator, so Advance looks its
 * state up again after firing them.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
using Type = AnimatorController::ParameterType;

const char* ParameterTypeName(Type t) {
    switch (t) {
        case Type::Float: return "Float";
        case Type::Int: return "Int";
        case Type::Bool: return "Bool";
        case Type::Trigger: return "Trigger";
    }
    return "?";
}

// Whether a mark at normalised time `mark` was passed while the time went from `from` to
// `to`, in any loop when `everyLoop`.
int CrossingCount(float mark, float from, float to, bool everyLoop) {
    // Standing still or running backwards passes no marks, so events and exit times work only
    // while the time rises. Written as a negation, the test turns away NaN too.
    if (!(to > from)) return 0;
    // The range takes in its start and leaves out its end: a mark at 0.5 counts in the step from
    // 0.5 to 0.6, not in the one from 0.4 to 0.5, so steps that follow each other count it once.
    if (!everyLoop) return from <= mark && mark < to ? 1 : 0;
    // The first loop k, from 0 up, with mark + k at or after `from`. For mark 0.25 and a step from
    // 0.9 to 2.3, first is ceil(0.65) = 1 and last is ceil(2.05) - 1 = 2, so the marks at 1.25 and
    // 2.25 give 2.
    const float first = std::max(std::ceil(from - mark), 0.0f);
    const float last = std::ceil(to - mark) - 1.0f;  // the last loop k with mark + k < to
    return last >= first ? static_cast<int>(last - first) + 1 : 0;
}

bool Crossed(float mark, float from, float to, bool everyLoop) { return CrossingCount(mark, from, to, everyLoop) > 0; }
}  // namespace

// An empty path takes the controller away. Clearing `bound` makes the next ApplyCurves bind again,
// since the old bindings and curve slots are indexed by the old controller's clips.
void Animator::SetController(const std::string& path) {
    controllerPath = path;
    controller = path.empty() ? nullptr : AnimatorController::Load(path);
    bound = false;
    Restart();
}

// Leaves controllerPath as it was; Awake turns to that path only while there is no controller, so
// one given here before Awake stays.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    bound = false;
    Restart();
}

void Animator::Awake() {
    if (!controller && !controllerPath.empty()) controller = AnimatorController::Load(controllerPath);
    Restart();
}

void Animator::OnEnable() {
    // The first enabling skips the restart, so a state or parameter set before it is kept; only an
    // earlier OnDisable starts the animator over.
    if (wasDisabled) Restart();
    wasDisabled = false;
}

void Animator::OnDisable() { wasDisabled = true; }

// Puts every layer in its default state at time 0 and every parameter at its default. The lists
// are emptied before the controller is tested, so without one LayerCount() is 0 and the loops over
// layers do nothing. Bindings stay, and with them the rest values taken when the controller was
// bound.
void Animator::Restart() {
    layers.clear();
    values.clear();
    if (!controller) return;
    for (const auto& layer : controller->Layers()) {
        LayerRun run;
        run.current.state = layer.defaultState;
        layers.push_back(run);
    }
    // One value per parameter, in the same order: FindValue, ConditionsHold and ConsumeTriggers
    // use a parameter's position in the controller as the index here.
    for (const auto& p : controller->Parameters()) values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

// Null without a controller, for state -1 and for a state that has no clip. The layer is not
// checked, so callers must pass a valid one.
const AnimatorController::Clip* Animator::StateClip(int layer, int state) const {
    if (!controller || state < 0) return nullptr;
    const auto& s = controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    return s.clip >= 0 ? &controller->Clips()[static_cast<std::size_t>(s.clip)] : nullptr;
}

float Animator::StateLength(int layer, int state) const {
    const auto* clip = StateClip(layer, state);
    // A state without a clip counts as one second long, which makes its normalised time equal to
    // seconds and gives Step and the cross-fades a length to divide and multiply by.
    return clip ? clip->length : 1.0f;
}

float Animator::StateSpeed(int layer, int state) const {
    return controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].speed;
}

// Turns a state name and a layer wish into a layer index, or logs under the caller's name and
// returns -1. A layer from 0 up must hold the state itself, with no search of the others; a
// negative one takes the first layer that has it. A result from 0 up means that FindState on that
// layer succeeds, which the callers rely on.
int Animator::ResolveLayer(std::string_view state, int layer, const char* call) const {
    if (!controller) {
        Log::Warning(std::string("[Animator] ") + call + " on " + GetGameObject().Name() + ": no controller");
        return -1;
    }
    const auto& all = controller->Layers();
    if (layer >= 0) {
        if (layer < static_cast<int>(all.size()) && all[static_cast<std::size_t>(layer)].FindState(state) >= 0) return layer;
    } else {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].FindState(state) >= 0) return static_cast<int>(i);
    }
    Log::Warning(std::string("[Animator] ") + call + " on " + GetGameObject().Name() + ": state '" + std::string(state) +
                 "' could not be found");
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int l = ResolveLayer(state, layer, "Play");
    if (l < 0) return;
    LayerRun& run = layers[static_cast<std::size_t>(l)];
    const int s = controller->Layers()[static_cast<std::size_t>(l)].FindState(state);
    // A state that is being faded out does not count as already playing: Play on it ends the fade
    // and starts it from 0.
    const bool same = run.current.state == s && !run.inTransition;
    run.inTransition = false;
    if (normalizedTime == kKeepTime) {
        if (!same) run.current = {s, 0.0f};
    } else {
        // The jump itself fires nothing. The next Step begins at this time, so events before it
        // are passed over.
        run.current = {s, normalizedTime};
    }
}

// Starts a blend from the layer's current state, or jumps when the duration is zero or less.
// `offset` is a normalised time in the target state.
void Animator::StartTransition(int layer, int to, float durationSeconds, float offset) {
    LayerRun& run = layers[static_cast<std::size_t>(layer)];
    // With A fading into B, a fade to C becomes one from B to C, and what was left of A drops out.
    if (run.inTransition) run.current = run.next;  // a new blend starts from where the last one was going
    // Jumping here keeps transitionDuration above 0 whenever inTransition is set; CurrentTint and
    // ApplyCurves divide by it.
    if (durationSeconds <= 0.0f) {
        run.current = {to, offset};
        run.inTransition = false;
        return;
    }
    run.next = {to, offset};
    run.transitionElapsed = 0.0f;
    run.transitionDuration = durationSeconds;
    run.inTransition = true;
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    const int l = ResolveLayer(state, layer, "CrossFade");
    if (l < 0) return;
    const LayerRun& run = layers[static_cast<std::size_t>(l)];
    const int s = controller->Layers()[static_cast<std::size_t>(l)].FindState(state);
    // Without an offset, a request for the state already playing is ignored, so calling this every
    // frame does not restart it. With an offset, even 0, the state is faded into itself.
    if (normalizedTimeOffset == kKeepTime) {
        if (run.current.state == s && !run.inTransition) return;  // already playing it
        normalizedTimeOffset = 0.0f;
    }
    // The share is taken of the current state's clip length, without regard to speed: 0.25 of a 2
    // second clip is half a second. While a fade runs, the current state is still the one being
    // left, because the length is worked out before StartTransition moves on.
    StartTransition(l, s, normalizedTransitionDuration * StateLength(l, run.current.state), normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer, float fixedTimeOffset) {
    const int l = ResolveLayer(state, layer, "CrossFadeInFixedTime");
    if (l < 0) return;
    const int s = controller->Layers()[static_cast<std::size_t>(l)].FindState(state);
    // The offset comes in seconds and is divided by the target's length, so 0.5 in a 2 second clip
    // starts at 0.25. Unlike CrossFade, this has no test for a state already playing and blends it
    // into itself.
    StartTransition(l, s, fixedTransitionDuration, fixedTimeOffset / StateLength(l, s));
}

// Finds a parameter's running value by name and type. No controller, an unknown name or another
// type logs a warning under the caller's name and gives null, which the setters and getters turn
// into no change or a zero value. The pointer is into `values`, so it holds only until the next
// Restart.
const Animator::Value* Animator::FindValue(std::string_view parameter, Type type, const char* call) const {
    const std::string who = std::string("[Animator] ") + call + " on " + GetGameObject().Name() + ": ";
    if (!controller) {
        Log::Warning(who + "no controller");
        return nullptr;
    }
    const auto& params = controller->Parameters();
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].name != parameter) continue;
        if (params[i].type != type) {
            Log::Warning(who + "parameter '" + std::string(parameter) + "' is a " + ParameterTypeName(params[i].type) +
                         ", not a " + ParameterTypeName(type));
            return nullptr;
        }
        return &values[i];
    }
    Log::Warning(who + "parameter '" + std::string(parameter) + "' does not exist");
    return nullptr;
}

Animator::Value* Animator::FindValue(std::string_view parameter, Type type, const char* call) {
    // Casting the const away is allowed because this overload runs only on a non-const animator,
    // whose values are themselves not const.
    return const_cast<Value*>(static_cast<const Animator*>(this)->FindValue(parameter, type, call));
}

void Animator::SetTrigger(std::string_view parameter) {
    // The trigger stays set until a transition that names it is taken, ResetTrigger clears it or
    // Restart puts the default back.
    if (Value* v = FindValue(parameter, Type::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view parameter) {
    if (Value* v = FindValue(parameter, Type::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(std::string_view parameter, bool value) {
    if (Value* v = FindValue(parameter, Type::Bool, "SetBool")) v->b = value;
}
void Animator::SetInteger(std::string_view parameter, int value) {
    if (Value* v = FindValue(parameter, Type::Int, "SetInteger")) v->i = value;
}
void Animator::SetFloat(std::string_view parameter, float value) {
    if (Value* v = FindValue(parameter, Type::Float, "SetFloat")) v->f = value;
}
bool Animator::GetBool(std::string_view parameter) const {
    const Value* v = FindValue(parameter, Type::Bool, "GetBool");
    return v && v->b;
}
int Animator::GetInteger(std::string_view parameter) const {
    const Value* v = FindValue(parameter, Type::Int, "GetInteger");
    return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view parameter) const {
    const Value* v = FindValue(parameter, Type::Float, "GetFloat");
    return v ? v->f : 0.0f;
}

bool Animator::HasParameter(std::string_view parameter) const { return controller && controller->FindParameter(parameter); }

const std::vector<AnimatorController::Parameter>& Animator::Parameters() const {
    // Gives the returned reference something lasting to point to when there is no controller.
    static const std::vector<AnimatorController::Parameter> none;
    return controller ? controller->Parameters() : none;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // A bad layer or a missing controller gives the default info, without a warning.
    if (!controller || layer < 0 || layer >= LayerCount()) return info;
    const LayerRun& run = layers[static_cast<std::size_t>(layer)];
    const auto& l = controller->Layers()[static_cast<std::size_t>(layer)];
    const auto& state = l.states[static_cast<std::size_t>(run.current.state)];
    const auto* clip = StateClip(layer, run.current.state);
    info.name = state.name;
    info.layerName = l.name;
    info.normalizedTime = run.current.time;
    info.speed = state.speed;
    info.loop = clip && clip->loop;
    const float s = std::abs(state.speed);
    // Seconds for one pass at the state's own speed, leaving out the animator's: a 3 second clip
    // at speed 1.5, or at -1.5, reports 2. A speed of 0 reports the plain clip length instead of
    // dividing by zero.
    info.length = StateLength(layer, run.current.state) / (s > 0.0f ? s : 1.0f);
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers[static_cast<std::size_t>(layer)].inTransition;
}

float Animator::ClipLength(std::string_view clip, float fallback) const {
    const auto* c = controller ? controller->FindClip(clip) : nullptr;
    return c ? c->length : fallback;
}

glm::vec4 Animator::CurrentTint() const {
    if (!controller || layers.empty()) return glm::vec4(1.0f);
    const LayerRun& run = layers.front();
    auto tintOf = [&](int state) {
        const auto* clip = StateClip(0, state);
        return clip ? clip->tint : glm::vec4(1.0f);
    };
    if (!run.inTransition) return tintOf(run.current.state);
    // The share lies from 0 up to below 1: StartTransition sets it to 0, and Advance ends the fade
    // once the elapsed time reaches the duration.
    return glm::mix(tintOf(run.current.state), tintOf(run.next.state), run.transitionElapsed / run.transitionDuration);
}

void Animator::ApplyTint() {
    if (!controller || !controller->HasTints()) return;
    static const Material plain;
    const glm::vec4 tint = CurrentTint();
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>()) {
        const auto material = renderer->SharedMaterial();
        const Material::Shading& shading = material ? material->GetShading() : plain.GetShading();
        MaterialPropertyBlock block;
        // The block is read before it is set, so the renderer's other overrides survive.
        renderer->GetPropertyBlock(block);
        // Multiplies the material's own colour, not the one already in the block, so the tint does
        // not build up: at 0.5 every frame gives half the colour, where working on the block would
        // give a quarter on the second.
        block.SetColor(shading.colorProperty, shading.color * tint);
        renderer->SetPropertyBlock(block);
    }
}

namespace {
// The value a bound property has now, rotations as quaternions (x, y, z, w).
glm::vec4 CurrentValue(AnimatorController::CurveProperty property, const Transform& target, const MeshRenderer* renderer) {
    using Property = AnimatorController::CurveProperty;
    switch (property) {
        case Property::LocalPosition: return glm::vec4(target.LocalPosition(), 0.0f);
        case Property::LocalScale: return glm::vec4(target.LocalScale(), 0.0f);
        case Property::LocalRotation: {
            const glm::quat q = target.LocalRotation();
            return {q.x, q.y, q.z, q.w};
        }
        case Property::Color: {
            // A renderer without a material takes its colour from a default one, so there is still
            // a rest value to go back to.
            static const Material plain;
            const auto material = renderer ? renderer->SharedMaterial() : nullptr;
            return (material ? material->GetShading() : plain.GetShading()).color;
        }
    }
    return glm::vec4(0.0f);
}
}  // namespace

// Gives the slot for the object and property a curve drives, adding one when it is new. An empty
// path means the animator's own object. A curve whose target or mesh renderer is missing gets -1
// after a warning and is then skipped by Sample.
int Animator::BindingFor(const AnimatorController::Clip& clip, const AnimatorController::Curve& curve) {
    const bool colour = curve.property == AnimatorController::CurveProperty::Color;
    Transform* target = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
    MeshRenderer* renderer = target && colour ? target->GetGameObject().GetComponent<MeshRenderer>() : nullptr;
    if (!target || (colour && !renderer)) {
        Log::Warning("[Animator] clip '" + clip.name + "' of " + GetGameObject().Name() + " animates '" + curve.path +
                     "', which " + (target ? "has no mesh renderer" : "is not below it"));
        return -1;
    }
    // Clips that animate the same property of the same object share a slot, so two sampled poses
    // can be blended entry by entry.
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].transform.Get() == target && bindings[i].property == curve.property) return static_cast<int>(i);
    // The pose the object has now is the one every clip that leaves it alone returns to.
    bindings.push_back({target, renderer, curve.property, CurrentValue(curve.property, *target, renderer)});
    return static_cast<int>(bindings.size()) - 1;
}

void Animator::Bind() {
    // Set even when there is no controller or nothing to animate, so the search and its warnings
    // run once per controller and not every frame.
    bound = true;
    bindings.clear();
    curveBindings.clear();
    if (!controller) return;
    for (const auto& clip : controller->Clips()) {
        // A clip without curves gets an empty list too, which keeps curveBindings in step with the
        // controller's clips.
        std::vector<int>& slots = curveBindings.emplace_back();
        for (const auto& curve : clip.curves) slots.push_back(BindingFor(clip, curve));
    }
    sampled.assign(bindings.size(), glm::vec4(0.0f));
    blending.assign(bindings.size(), glm::vec4(0.0f));
}

// Fills `out`, which must be as long as `bindings`, with the pose of one playing state. Every slot
// starts at its rest value, so a property this clip does not animate goes back to it.
void Animator::Sample(int layer, const Playing& playing, std::vector<glm::vec4>& out) const {
    for (std::size_t i = 0; i < bindings.size(); ++i) out[i] = bindings[i].rest;
    const auto* clip = StateClip(layer, playing.state);
    if (!clip || clip->curves.empty()) return;
    // Loops wrap the time into the clip; a one-shot clip holds its last pose.
    const float cycle = clip->loop ? playing.time - std::floor(playing.time) : std::clamp(playing.time, 0.0f, 1.0f);
    // At time 2.75 in a 2 second clip, a loop reads second 1.5 (0.75 of the clip) and a one-shot
    // clip reads second 2, its end.
    const float seconds = cycle * clip->length;
    // StateClip points into the controller's clip list, so the distance from the list's start is
    // the clip's index.
    const auto& slots = curveBindings[static_cast<std::size_t>(clip - controller->Clips().data())];
    for (std::size_t k = 0; k < clip->curves.size(); ++k) {
        if (slots[k] < 0) continue;
        const auto& curve = clip->curves[k];
        glm::vec4 v = curve.curve.Evaluate(seconds);
        if (curve.property == AnimatorController::CurveProperty::LocalRotation) {
            // The degrees are interpolated axis by axis before they become a quaternion, so linear
            // keys at 0 and 270 turn through 180 and not the short way round.
            const glm::quat q(glm::radians(glm::vec3(v)));
            v = {q.x, q.y, q.z, q.w};
        }
        out[static_cast<std::size_t>(slots[k])] = v;
    }
}

void Animator::Write(const Binding& binding, const glm::vec4& value) const {
    using Property = AnimatorController::CurveProperty;
    Transform* t = binding.transform.Get();
    if (!t) return;
    switch (binding.property) {
        case Property::LocalPosition:
            // The setters are called only for a value that differs, so an object at rest is left
            // untouched.
            if (t->LocalPosition() != glm::vec3(value)) t->SetLocalPosition(glm::vec3(value));
            break;
        case Property::LocalScale:
            if (t->LocalScale() != glm::vec3(value)) t->SetLocalScale(glm::vec3(value));
            break;
        case Property::LocalRotation: {
            // glm's constructor takes w first, while the vector holds it last.
            const glm::quat q(value.w, value.x, value.y, value.z);
            if (t->LocalRotation() != q) t->SetLocalRotation(q);
            break;
        }
        case Property::Color: {
            MeshRenderer* renderer = binding.renderer.Get();
            if (!renderer) break;
            static const Material plain;
            const auto& materials = renderer->SharedMaterials();
            const Material* material = materials.empty() ? nullptr : materials.front().get();
            // The colour's property name is looked up at each write because the renderer's first
            // material may have changed since Bind.
            const char* property = (material ? material->GetShading() : plain.GetShading()).colorProperty;
            // Most frames hold the colour the block already has: nothing to copy or set.
            if (const glm::vec4* now = renderer->PropertyBlock().FindColor(property); now && *now == value) break;
            MaterialPropertyBlock block;
            renderer->GetPropertyBlock(block);
            block.SetColor(property, value);
            renderer->SetPropertyBlock(block);
            break;
        }
    }
}

// Samples each layer, blends in the state it is fading to and writes the result. The first call
// after a controller change also binds, so the rest values are those the objects have at that
// moment.
void Animator::ApplyCurves() {
    if (!controller) return;
    if (!bound) Bind();
    if (bindings.empty()) return;
    // Later layers override earlier ones where both animate a property.
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRun& run = layers[static_cast<std::size_t>(l)];
        Sample(l, run.current, sampled);
        if (run.inTransition) {
            Sample(l, run.next, blending);
            const float w = std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f);
            for (std::size_t i = 0; i < bindings.size(); ++i) {
                // Rotations go through slerp, which keeps them unit quaternions and takes the
                // shorter way; a plain mix would not.
                if (bindings[i].property == AnimatorController::CurveProperty::LocalRotation) {
                    const glm::vec4 a = sampled[i], b = blending[i];
                    const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), w);
                    sampled[i] = {q.x, q.y, q.z, q.w};
                } else {
                    sampled[i] = glm::mix(sampled[i], blending[i], w);
                }
            }
        }
        // Layer 0 writes every slot, which brings unused properties back to rest. Higher layers
        // write only what differs from rest, so a layer that leaves a property alone does not wipe
        // out the pose below it.
        const bool other = l > 0;
        for (std::size_t i = 0; i < bindings.size(); ++i)
            if (!other || sampled[i] != bindings[i].rest) Write(bindings[i], sampled[i]);
    }
}

// All conditions must hold; a transition without any passes at once.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::ConditionMode;
    for (const auto& c : t.conditions) {
        const auto* p = controller->FindParameter(c.parameter);
        // The pointer's distance from the start of the parameter list is the index into `values`.
        // The reader turns away conditions on unknown parameters, so a controller it made finds
        // each one.
        const Value& v = values[static_cast<std::size_t>(p - controller->Parameters().data())];
        const float number = p->type == Type::Float ? v.f : static_cast<float>(v.i);
        bool holds = false;
        switch (c.mode) {
            case Mode::If: holds = v.b; break;
            case Mode::IfNot: holds = !v.b; break;
            case Mode::Greater: holds = number > c.threshold; break;
            case Mode::Less: holds = number < c.threshold; break;
            // The threshold is cut to a whole number first, so 2.9 compares as 2.
            case Mode::Equals: holds = v.i == static_cast<int>(c.threshold); break;
            case Mode::NotEqual: holds = v.i != static_cast<int>(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

// Called only once a transition is certain, so a trigger whose other conditions fail stays set for
// a later step. The values are shared by all layers: a trigger used up on one layer is gone for
// those after it.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        const auto* p = controller->FindParameter(c.parameter);
        if (p->type == Type::Trigger) values[static_cast<std::size_t>(p - controller->Parameters().data())].b = false;
    }
}

void Animator::Step(int layer, Playing& playing, float deltaTime, float& from, float& to) const {
    from = playing.time;
    // Turns seconds into a share of the clip: 0.1 seconds at speed 2 and state speed 1 in a
    // half-second clip adds 0.4. The time is not wrapped, so 2.4 means the third pass;
    // CrossingCount and exit times of 1 or more need the loops counted.
    playing.time += deltaTime * speed * StateSpeed(layer, playing.state) / StateLength(layer, playing.state);
    to = playing.time;
}

// Calls each event as often as its mark was passed in this step. Events go in the clip's list
// order: if a long step covers two loops, the first event is called twice before the second is
// called at all. `playing` must be a copy, because a called method may rebuild the layers.
void Animator::FireEvents(int layer, const Playing& playing, float from, float to) {
    const auto* clip = StateClip(layer, playing.state);
    if (!clip || clip->events.empty()) return;
    // A called method may destroy the object; the loop below tests this reference before each
    // round.
    Ref<GameObject> object(&GetGameObject());
    for (const auto& event : clip->events) {
        const int times = CrossingCount(event.time, from, to, clip->loop);
        for (int n = 0; n < times && object; ++n) {
            // Every component of this object that has the method receives it.
            std::vector<Ref<Component>> receivers;
            // The receivers are collected before the first call, so a method that adds or removes
            // components does not disturb the walk over them. Each one is looked up again just
            // before its own call.
            for (const auto& c : object->Components())
                if (TypeRegistry::Instance().HasMethod(*c, event.function)) receivers.emplace_back(c.get());
            if (receivers.empty()) {
                Log::Error("[Animator] animation event '" + event.function + "' on clip '" + clip->name + "' of " +
                           object->Name() + " has no receiver");
                continue;
            }
            for (auto& r : receivers)
                if (Component* c = r.Get()) TypeRegistry::Instance().CallMethod(*c, event.function, event.argument);
        }
    }
}

// Takes the first transition that passes, at most one per layer and step, and tells whether it
// did. `from` and `to` are the normalised times of the step just made.
bool Animator::TryTransitions(int layer, float from, float to) {
    const auto& l = controller->Layers()[static_cast<std::size_t>(layer)];
    const int current = layers[static_cast<std::size_t>(layer)].current.state;
    // Transitions from any state are looked at first, then the current state's, in order.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : l.transitions) {
            if (pass == 0 ? t.from != -1 : t.from != current) continue;
            if (t.from == -1 && !t.canTransitionToSelf && t.to == current) continue;
            // An exit time below 1 comes round every loop; one of 1 or more comes once.
            if (t.hasExitTime && !Crossed(t.exitTime, from, to, t.exitTime < 1.0f)) continue;
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            // A duration that is not fixed is a share of the state being left: 0.25 of a 2 second
            // clip is half a second.
            StartTransition(layer, t.to, t.fixedDuration ? t.duration : t.duration * StateLength(layer, current), t.offset);
            return true;
        }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (!controller || deltaTime <= 0.0f) return;
    // Both locals outlast the event calls: `self` tells whether the animator still exists, and
    // `playing` keeps the clips and events being walked alive if a method sets another controller.
    Ref<Animator> self(this);
    const auto playing = controller;
    // An event may destroy this animator or give it another controller: stop then.
    auto still = [&] { return self && controller == playing; };
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRun& run = layers[static_cast<std::size_t>(l)];
        float from = 0.0f, to = 0.0f;
        if (run.inTransition) {
            float nextFrom = 0.0f, nextTo = 0.0f;
            Step(l, run.current, deltaTime, from, to);
            Step(l, run.next, deltaTime, nextFrom, nextTo);
            // Copies, because the lines below may overwrite run.current and a called method may
            // rebuild `layers`. From the first FireEvents on, `run` is not used again.
            const Playing leaving = run.current, entering = run.next;
            // The fade follows the animator's speed but not the states' own. A negative speed
            // halts it instead of running it back.
            run.transitionElapsed += deltaTime * std::max(speed, 0.0f);
            if (run.transitionElapsed >= run.transitionDuration) {
                // The fade is finished before the events fire, so a method that calls Play or
                // CrossFade finds the layer already in its new state.
                run.current = run.next;
                run.inTransition = false;
            }
            FireEvents(l, leaving, from, to);
            if (!still()) return;
            FireEvents(l, entering, nextFrom, nextTo);
            if (!still()) return;
            // No transition is tried while a fade runs or in the step that ends it; until then
            // only Play and CrossFade calls can redirect the layer.
            continue;
        }
        Step(l, run.current, deltaTime, from, to);
        const Playing before = run.current;
        FireEvents(l, before, from, to);
        if (!still()) return;
        // Looked up anew, as a method may have restarted the animator and so rebuilt the list.
        const LayerRun& after = layers[static_cast<std::size_t>(l)];
        if (after.inTransition || after.current.state != before.state) continue;  // an event moved it already
        TryTransitions(l, from, to);
    }
}

void Animator::Register(TypeRegistry& registry) {
    // The controller is named by its assets path and loaded when the animator wakes.
    registry.Register<Animator>("engine::Animator").Field("controller", &Animator::controllerPath).Field("speed", &Animator::speed);
}

}  // namespace engine
