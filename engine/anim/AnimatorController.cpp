/*
 * Reads animator controllers from JSON text and answers lookups by name on the finished ones.
 * Parse hands the document to a reader that goes through parameters, clips and layers in that
 * order, because states refer to clips and conditions to parameters that must already be there.
 * Names of states and clips are turned into indices on the way, and a name that does not resolve
 * stops the reading. A controller comes out complete or not at all: the first problem is logged
 * with the path of its field and the result is null.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/reflect/JsonText.h"

namespace engine {

using json = nlohmann::json;

// Reads the JSON form field by field; the first problem stops it with a message naming the
// field's path.
class AnimatorControllerReader {
public:
    explicit AnimatorControllerReader(std::string sourceName) : source(std::move(sourceName)) {}

    std::shared_ptr<AnimatorController> Read(const json& root) {
        auto controller = std::make_shared<AnimatorController>();
        if (!root.is_object()) return Fail("", "expected an object");
        // The order matters: ReadLayers looks up clips and parameters in the controller being
        // filled. The first reader that fails stops the chain, and the half-filled controller is
        // dropped.
        if (!ReadParameters(root, *controller) || !ReadClips(root, *controller) || !ReadLayers(root, *controller))
            return nullptr;
        return controller;
    }

private:
    // Logs and gives null, so a function returning a pointer can return the call itself. Those
    // returning bool write `return Fail(...), false`, where the comma operator drops the null.
    std::nullptr_t Fail(const std::string& path, const std::string& what) {
        Log::Error("[Animator] " + source + ": " + (path.empty() ? "" : path + ": ") + what);
        return nullptr;
    }

    // Reads one field into `out`, with the type of `out` deciding which JSON type is accepted. A
    // missing optional field succeeds and leaves `out` alone, so the value set beforehand acts as
    // the default. A field that is there with the wrong type fails even when optional, and so does
    // an explicit null.
    template <class T> bool Get(const json& object, const char* key, const std::string& path, T& out, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(path + "." + key, "missing");
            return !required;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            if (!it->is_string()) return Fail(path + "." + key, "expected text"), false;
            out = it->template get<std::string>();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean()) return Fail(path + "." + key, "expected true or false"), false;
            out = it->template get<bool>();
        } else if constexpr (std::is_same_v<T, int>) {
            // A number written with a decimal point is turned away even when it is whole: 3
            // passes, 3.0 does not.
            if (!it->is_number_integer()) return Fail(path + "." + key, "expected a whole number"), false;
            out = it->template get<int>();
        } else {
            // Whole numbers are accepted here too, so a length may be written as 2.
            if (!it->is_number()) return Fail(path + "." + key, "expected a number"), false;
            out = it->template get<float>();
        }
        return true;
    }

    // Null has two meanings, told apart by `ok`: a missing list leaves it as it was, a value of
    // another type logs and sets it to false. `path` must bring its own dot, such as "clips[0].",
    // because lists at the root have no prefix. The pointer is into the document and lives as long
    // as that does.
    const json* Array(const json& object, const char* key, const std::string& path, bool& ok) {
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!it->is_array()) {
            Fail(path + key, "expected a list");
            ok = false;
            return nullptr;
        }
        return &*it;
    }

    bool ReadParameters(const json& root, AnimatorController& c) {
        bool ok = true;
        const json* list = Array(root, "parameters", "", ok);
        // A missing list is fine and means no parameters; `ok` is false only when the field is not
        // a list.
        if (!list) return ok;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& p = (*list)[i];
            const std::string path = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object()) return Fail(path, "expected an object"), false;
            AnimatorController::Parameter param;
            std::string type;
            if (!Get(p, "name", path, param.name, true) || !Get(p, "type", path, type, true)) return false;
            static const std::map<std::string, AnimatorController::ParameterType> kTypes{
                {"Float", AnimatorController::ParameterType::Float}, {"Int", AnimatorController::ParameterType::Int},
                {"Bool", AnimatorController::ParameterType::Bool}, {"Trigger", AnimatorController::ParameterType::Trigger}};
            auto t = kTypes.find(type);
            if (t == kTypes.end()) return Fail(path + ".type", "expected Float, Int, Bool or Trigger"), false;
            param.type = t->second;
            // The default must fit the declared type: a Float takes 1 or 1.5, an Int takes 1 but
            // not 1.5. A Trigger matches none of the branches, so giving it a default is an error.
            if (p.contains("default")) {
                const json& d = p["default"];
                if (param.type == AnimatorController::ParameterType::Float && d.is_number()) param.defaultFloat = d.get<float>();
                else if (param.type == AnimatorController::ParameterType::Int && d.is_number_integer()) param.defaultInt = d.get<int>();
                else if (param.type == AnimatorController::ParameterType::Bool && d.is_boolean()) param.defaultBool = d.get<bool>();
                else return Fail(path + ".default", "does not fit the type " + type), false;
            }
            // Only the parameters before this one are in the list yet, so a match is a repeated
            // name. Conditions and callers find parameters by name, which must therefore lead to
            // one entry.
            if (c.FindParameter(param.name)) return Fail(path + ".name", "duplicate parameter " + param.name), false;
            c.parameters.push_back(std::move(param));
        }
        return true;
    }

    bool ReadClips(const json& root, AnimatorController& c) {
        bool ok = true;
        const json* list = Array(root, "clips", "", ok);
        if (!list) return ok;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& j = (*list)[i];
            const std::string path = "clips[" + std::to_string(i) + "]";
            if (!j.is_object()) return Fail(path, "expected an object"), false;
            AnimatorController::Clip clip;
            if (!Get(j, "name", path, clip.name, true) || !Get(j, "length", path, clip.length, true) ||
                !Get(j, "loop", path, clip.loop, false))
                return false;
            // Playing time is divided by the length, so zero cannot be let through; the negated
            // form stops NaN as well.
            if (!(clip.length > 0.0f)) return Fail(path + ".length", "must be above 0"), false;
            if (j.contains("tint")) {
                const json& t = j["tint"];
                if (!t.is_array() || t.size() != 4 || !std::all_of(t.begin(), t.end(), [](const json& v) { return v.is_number(); }))
                    return Fail(path + ".tint", "expected four numbers"), false;
                clip.tint = {t[0].get<float>(), t[1].get<float>(), t[2].get<float>(), t[3].get<float>()};
                // Setting this on one clip is enough to make HasTints true, which turns on the
                // animator's tinting for the whole controller.
                clip.hasTint = true;
            }
            // Comes after the length has been read, because ReadCurves checks key times against
            // it.
            if (!ReadEvents(j, path, clip, ok) || !ReadCurves(j, path, clip, ok)) return false;
            c.clips.push_back(std::move(clip));
        }
        return true;
    }

    // Expects `ok` to be true on entry, since it tests it after looking for the list; a clip
    // without events passes.
    bool ReadEvents(const json& j, const std::string& path, AnimatorController::Clip& clip, bool& ok) {
        const json* events = Array(j, "events", path + ".", ok);
        if (!ok) return false;
        for (std::size_t k = 0; events && k < events->size(); ++k) {
            AnimatorController::Event event;
            if (!ReadEvent((*events)[k], path + ".events[" + std::to_string(k) + "]", event)) return false;
            clip.events.push_back(std::move(event));
        }
        return true;
    }

    bool ReadEvent(const json& e, const std::string& epath, AnimatorController::Event& event) {
        if (!e.is_object()) return Fail(epath, "expected an object"), false;
        if (!Get(e, "time", epath, event.time, true) || !Get(e, "function", epath, event.function, true)) return false;
        // Event times are shares of the clip, not seconds. In a looping clip 1 falls together with
        // 0 of the next pass, but unlike 0 it does not fire as the clip first starts.
        if (event.time < 0.0f || event.time > 1.0f) return Fail(epath + ".time", "must be between 0 and 1"), false;
        // An event carries at most one argument: "int" is looked at first, then "float", then
        // "string", and later ones are ignored. With none of them the argument keeps its default.
        if (e.contains("int")) {
            int v = 0;
            // Marked as required although the field is known to be there; what can still fail is
            // its type.
            if (!Get(e, "int", epath, v, true)) return false;
            event.argument = v;
        } else if (e.contains("float")) {
            float v = 0;
            if (!Get(e, "float", epath, v, true)) return false;
            event.argument = v;
        } else if (e.contains("string")) {
            std::string v;
            if (!Get(e, "string", epath, v, true)) return false;
            event.argument = v;
        }
        return true;
    }

    bool ReadCurves(const json& j, const std::string& path, AnimatorController::Clip& clip, bool& ok) {
        const json* curves = Array(j, "curves", path + ".", ok);
        if (!ok) return false;
        for (std::size_t k = 0; curves && k < curves->size(); ++k) {
            AnimatorController::Curve curve;
            if (!ReadCurve((*curves)[k], path + ".curves[" + std::to_string(k) + "]", clip.length, curve)) return false;
            clip.curves.push_back(std::move(curve));
        }
        return true;
    }

    // Reads one curve of a clip. The property has to be known before the keys, as it decides how
    // many numbers each key must have.
    bool ReadCurve(const json& e, const std::string& path, float clipLength, AnimatorController::Curve& curve) {
        using Property = AnimatorController::CurveProperty;
        if (!e.is_object()) return Fail(path, "expected an object"), false;
        std::string property, interpolation = "Linear";
        // The path must be given even for the animator's own object, where it is an empty text.
        if (!Get(e, "path", path, curve.path, true) || !Get(e, "property", path, property, true) ||
            !Get(e, "interpolation", path, interpolation, false))
            return false;
        static const std::map<std::string, Property> kProperties{{"localPosition", Property::LocalPosition},
                                                                 {"localRotation", Property::LocalRotation},
                                                                 {"localScale", Property::LocalScale},
                                                                 {"color", Property::Color}};
        auto p = kProperties.find(property);
        if (p == kProperties.end())
            return Fail(path + ".property", "expected localPosition, localRotation, localScale or color"), false;
        curve.property = p->second;
        if (interpolation != "Linear" && interpolation != "Stepped")
            return Fail(path + ".interpolation", "expected Linear or Stepped"), false;
        std::vector<AnimationCurve::Key> keys;
        // Colours take four numbers a key, the other properties three; a rotation is given as
        // Euler angles and not as a quaternion.
        if (!ReadKeys(e, path, curve.property == Property::Color ? 4 : 3, clipLength, keys)) return false;
        curve.curve = AnimationCurve(std::move(keys), interpolation == "Stepped" ? AnimationCurve::Interpolation::Stepped
                                                                                 : AnimationCurve::Interpolation::Linear);
        return true;
    }

    // Each key is its time in seconds, then `width` numbers; times rise and lie within the clip.
    bool ReadKeys(const json& e, const std::string& path, std::size_t width, float clipLength,
                  std::vector<AnimationCurve::Key>& out) {
        bool ok = true;
        const json* keys = Array(e, "keys", path + ".", ok);
        if (!ok) return false;
        // A curve without keys would have no value to give, so a missing list and an empty one are
        // both errors.
        if (!keys || keys->empty()) return Fail(path + ".keys", "at least one key is needed"), false;
        for (std::size_t n = 0; n < keys->size(); ++n) {
            const json& key = (*keys)[n];
            const std::string kpath = path + ".keys[" + std::to_string(n) + "]";
            // One entry more than the width, for the time: a position key is written [0.5, 0, 1,
            // 0], meaning 0, 1, 0 at half a second.
            if (!key.is_array() || key.size() != width + 1 ||
                !std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); }))
                return Fail(kpath, "expected a time and " + std::to_string(width) + " numbers"), false;
            AnimationCurve::Key value;
            value.time = key[0].get<float>();
            // With three numbers the fourth part of the value stays 0.
            for (std::size_t i = 0; i < width; ++i) value.value[static_cast<int>(i)] = key[i + 1].get<float>();
            // The small margin lets a last key through that rounding has put just past the end:
            // with a length of 1, a time of 1.00005 is accepted and 1.001 is not.
            if (!std::isfinite(value.time) || value.time < 0.0f || value.time > clipLength + 1e-4f)
                return Fail(kpath, "time must lie within the clip's length"), false;
            // Equal times are refused as well, so each key lies strictly after the one before, as
            // AnimationCurve expects of its keys.
            if (!out.empty() && value.time <= out.back().time) return Fail(kpath, "times must rise"), false;
            out.push_back(value);
        }
        return true;
    }

    // Reads the layers, each in the order states, default state, transitions. Unlike parameters
    // and clips, at least one layer is required, and each layer needs at least one state, so a
    // playing layer has a state to be in.
    bool ReadLayers(const json& root, AnimatorController& c) {
        bool ok = true;
        const json* list = Array(root, "layers", "", ok);
        if (!ok) return false;
        if (!list || list->empty()) return Fail("layers", "at least one layer is needed"), false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& j = (*list)[i];
            const std::string path = "layers[" + std::to_string(i) + "]";
            if (!j.is_object()) return Fail(path, "expected an object"), false;
            AnimatorController::Layer layer;
            // Stands when the layer gives no name: the first becomes "Layer 0".
            layer.name = "Layer " + std::to_string(i);
            if (!Get(j, "name", path, layer.name, false)) return false;
            const json* states = Array(j, "states", path + ".", ok);
            if (!ok) return false;
            if (!states || states->empty()) return Fail(path + ".states", "at least one state is needed"), false;
            for (std::size_t k = 0; k < states->size(); ++k) {
                const json& s = (*states)[k];
                const std::string spath = path + ".states[" + std::to_string(k) + "]";
                if (!s.is_object()) return Fail(spath, "expected an object"), false;
                AnimatorController::State state;
                std::string clip;
                if (!Get(s, "name", spath, state.name, true) || !Get(s, "clip", spath, clip, false) ||
                    !Get(s, "speed", spath, state.speed, false))
                    return false;
                // ReadTransition takes this name to mean every state, so a state called that could
                // not be named as a source.
                if (state.name == kAnyState) return Fail(spath + ".name", "\"Any State\" is reserved"), false;
                // Transitions and Play find states by name within a layer; the same name may be
                // used again on another layer.
                if (layer.FindState(state.name) >= 0) return Fail(spath + ".name", "duplicate state " + state.name), false;
                if (!clip.empty()) {
                    const AnimatorController::Clip* found = c.FindClip(clip);
                    if (!found) return Fail(spath + ".clip", "no clip named " + clip), false;
                    // Kept as an index, worked out from the pointer's distance to the start of the
                    // list. All clips have been read by now, so the positions are final.
                    state.clip = static_cast<int>(found - c.clips.data());
                }
                layer.states.push_back(std::move(state));
            }
            // Without a "defaultState" field the first state listed is the one the layer starts
            // in.
            std::string defaultState = layer.states.front().name;
            if (!Get(j, "defaultState", path, defaultState, false)) return false;
            layer.defaultState = layer.FindState(defaultState);
            if (layer.defaultState < 0) return Fail(path + ".defaultState", "no state named " + defaultState), false;
            const json* transitions = Array(j, "transitions", path + ".", ok);
            if (!ok) return false;
            // All states of the layer are in place before the first transition is read, so a
            // transition may name any of them, whatever the order in the text.
            for (std::size_t k = 0; transitions && k < transitions->size(); ++k)
                if (!ReadTransition((*transitions)[k], path + ".transitions[" + std::to_string(k) + "]", c, layer)) return false;
            c.layers.push_back(std::move(layer));
        }
        return true;
    }

    bool ReadTransition(const json& t, const std::string& path, const AnimatorController& c, AnimatorController::Layer& layer) {
        if (!t.is_object()) return Fail(path, "expected an object"), false;
        AnimatorController::Transition tr;
        std::string from, to;
        if (!Get(t, "from", path, from, true) || !Get(t, "to", path, to, true) ||
            !Get(t, "hasExitTime", path, tr.hasExitTime, false) || !Get(t, "exitTime", path, tr.exitTime, false) ||
            !Get(t, "duration", path, tr.duration, false) || !Get(t, "fixedDuration", path, tr.fixedDuration, false) ||
            !Get(t, "offset", path, tr.offset, false) || !Get(t, "canTransitionToSelf", path, tr.canTransitionToSelf, false))
            return false;
        // In a transition -1 stands for any state, but FindState also gives -1 for an unknown
        // name. The next line tells the two apart, so a misspelt source does not turn into a
        // transition from everywhere.
        tr.from = from == kAnyState ? -1 : layer.FindState(from);
        if (from != kAnyState && tr.from < 0) return Fail(path + ".from", "no state named " + from), false;
        tr.to = layer.FindState(to);
        if (tr.to < 0) return Fail(path + ".to", "no state named " + to), false;
        // Zero is allowed and makes the animator jump to the target without a blend.
        if (tr.duration < 0.0f) return Fail(path + ".duration", "must not be negative"), false;
        bool ok = true;
        const json* conditions = Array(t, "conditions", path + ".", ok);
        if (!ok) return false;
        for (std::size_t k = 0; conditions && k < conditions->size(); ++k) {
            const json& j = (*conditions)[k];
            const std::string cpath = path + ".conditions[" + std::to_string(k) + "]";
            if (!j.is_object()) return Fail(cpath, "expected an object"), false;
            AnimatorController::Condition cond;
            // A condition that names only its parameter asks for it to be set, which suits a Bool
            // or a Trigger.
            std::string mode = "If";
            if (!Get(j, "parameter", cpath, cond.parameter, true) || !Get(j, "mode", cpath, mode, false) ||
                !Get(j, "threshold", cpath, cond.threshold, false))
                return false;
            static const std::map<std::string, AnimatorController::ConditionMode> kModes{
                {"If", AnimatorController::ConditionMode::If},         {"IfNot", AnimatorController::ConditionMode::IfNot},
                {"Greater", AnimatorController::ConditionMode::Greater}, {"Less", AnimatorController::ConditionMode::Less},
                {"Equals", AnimatorController::ConditionMode::Equals},   {"NotEqual", AnimatorController::ConditionMode::NotEqual}};
            auto m = kModes.find(mode);
            if (m == kModes.end()) return Fail(cpath + ".mode", "expected If, IfNot, Greater, Less, Equals or NotEqual"), false;
            cond.mode = m->second;
            // The animator looks parameters up by this name while playing and uses the result
            // without a null test, so an unknown one must be stopped here.
            if (!c.FindParameter(cond.parameter)) return Fail(cpath + ".parameter", "no parameter named " + cond.parameter), false;
            tr.conditions.push_back(std::move(cond));
        }
        // Order is kept, and it is the priority: among the transitions from one source, the
        // animator takes the first whose tests pass.
        layer.transitions.push_back(std::move(tr));
        return true;
    }

    static constexpr const char* kAnyState = "Any State";
    std::string source;
};

// Gives the index of the state with exactly this name, or -1. The animator stores that index as
// the playing state.
int AnimatorController::Layer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Gives null for an unknown name. The pointer is into the parameter list, and the animator
// subtracts the list's start from it to get the index of the running value.
const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Gives the first clip of that name, or null; a second clip with the same name cannot be reached
// through this.
const AnimatorController::Clip* AnimatorController::FindClip(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool AnimatorController::HasTints() const {
    return std::any_of(clips.begin(), clips.end(), [](const Clip& c) { return c.hasTint; });
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source) {
    std::string parseError;
    const json root = JsonText::Parse(text, &parseError);
    // A failed parse comes back as nlohmann's discarded value and not as null, which would be a
    // valid document and is turned away later by Read as not being an object.
    if (root.is_discarded()) {
        Log::Error("[Animator] " + source + ": not valid JSON (" + parseError + ")");
        return nullptr;
    }
    return AnimatorControllerReader(source).Read(root);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    return TextAsset::Load<AnimatorController>(path, "Animator");
}

}  // namespace engine
