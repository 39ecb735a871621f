#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// An animation state machine as data (a JSON asset): parameters, clips (name, length, loop,
// events at normalised times, keyed curves, a tint for the stand-in visual) and layers of states
// joined by transitions on parameters or exit times.
//
//     { "parameters": [ {"name": "isAttacking", "type": "Trigger"}, {"name": "isMoving", "type": "Bool"} ],
//       "clips": [ {"name": "Attack", "length": 1.2, "loop": false,
//                   "events": [ {"time": 0.4, "function": "Raise1"} ], "tint": [1, 0.4, 0.4, 1]} ],
//       "layers": [ {"name": "Base Layer", "defaultState": "Idle",
//                    "states": [ {"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"} ],
//                    "transitions": [ {"from": "Idle", "to": "Attack", "duration": 0.1,
//                                      "conditions": [ {"parameter": "isAttacking", "mode": "If"} ]},
//                                     {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1} ]} ] }
//
// "from": "Any State" makes a transition that leaves any state. A clip's curves move the objects
// below the animator, named by their path from it ("" is the animator's own object); each key is
// its time in seconds followed by the value:
//
//     "curves": [ {"path": "Model/ArmFront", "property": "localRotation", "keys": [[0, 0, 0, 40], [0.4, 0, 0, -40]]},
//                 {"path": "Model/Torso", "property": "color", "interpolation": "Stepped",
//                  "keys": [[0, 1, 1, 1, 1], [0.1, 1, 0.2, 0.2, 1]]} ]
//
// with the properties "localPosition", "localRotation" (Euler angles, degrees), "localScale" and
// "color" (the mesh renderer's material colour, four numbers).
class AnimatorController {
public:
    enum class ParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Event {
        float time = 0.0f;  // normalised, 0..1
        std::string function;
        MethodArg argument;
    };
    enum class CurveProperty { LocalPosition, LocalRotation, LocalScale, Color };
    struct Curve {
        std::string path;
        CurveProperty property = CurveProperty::LocalPosition;
        AnimationCurve curve;
    };
    struct Clip {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        std::vector<Event> events;
        std::vector<Curve> curves;
        glm::vec4 tint{1.0f};
        bool hasTint = false;
    };
    enum class ConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool fixedDuration = true;
        float offset = 0.0f;
        bool canTransitionToSelf = true;
    };
    struct State {
        std::string name;
        int clip = -1;  // none: a state of length 1 that does nothing
        float speed = 1.0f;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int FindState(std::string_view state) const;
    };

    // Loads (once) the controller at an assets path ("animators/Enemy", ".json" optional); null
    // with an error naming the file and the field when it is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // Reads one from JSON text; `source` names it in errors.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& source);

    const std::vector<Parameter>& Parameters() const { return parameters; }
    const std::vector<Clip>& Clips() const { return clips; }
    const std::vector<Layer>& Layers() const { return layers; }
    const Parameter* FindParameter(std::string_view name) const;
    const Clip* FindClip(std::string_view name) const;
    // Whether any clip asks for the stand-in tint.
    bool HasTints() const;

private:
    friend class AnimatorControllerReader;
    std::vector<Parameter> parameters;
    std::vector<Clip> clips;
    std::vector<Layer> layers;
};

}  // namespace engine
