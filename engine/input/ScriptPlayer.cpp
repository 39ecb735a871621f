/*
 * Plays the script by pushing pointer events when the input system calls Feed at the start of a
 * frame. Feed moves the running drag, ends a gesture whose time is up, then carries out the
 * commands now due. At most one gesture is open, and starting another touch closes it first. The
 * commands must come in sorted by time, since next only moves forward.
 */
#include "engine/input/ScriptPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SystemRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Frame times are sums of floats; a command due "now" must not slip a frame on rounding.
constexpr double kEpsilon = 1e-6;
std::string Where(const ScriptCommand& c) { return "[Script] line " + std::to_string(c.line) + ": "; }
}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> list) : commands(std::move(list)) {}

void ScriptPlayer::Feed(InputSystem& input) {
    const double now = Time::UnscaledTimeAsDouble();
    // A gesture started earlier moves on; one started this frame is seen pressed first.
    if (gesture.active && gesture.moving) {
        // A drag from (0, 0) to (100, 0) over 1 s that started at 2.0 is at (25, 0) at 2.25. With
        // no length t is 1, so the pointer goes straight to the end.
        const double span = gesture.end - gesture.start;
        const float t = span > 0.0 ? static_cast<float>(std::clamp((now - gesture.start) / span, 0.0, 1.0)) : 1.0f;
        input.PointerMove(gesture.from + (gesture.to - gesture.from) * t);
    }
    if (gesture.active && now + kEpsilon >= gesture.end) EndGesture(input);
    while (next < commands.size() && commands[next].time <= now + kEpsilon) Execute(commands[next++], input);
    // A hold of no length releases at once (the input system still shows its Began frame).
    if (gesture.active && !gesture.moving && now + kEpsilon >= gesture.end) EndGesture(input);
}

void ScriptPlayer::Begin(InputSystem& input, glm::vec2 at, double start, double seconds, glm::vec2 to, bool moving) {
    EndGesture(input);
    input.PointerDown(at);
    // The end counts from the scripted time, not the frame's: a hold at 1.0 for 0.5 s first seen
    // at 1.1 still ends at 1.5.
    gesture = {true, moving, start, start + seconds, at, to};
}

void ScriptPlayer::EndGesture(InputSystem& input) {
    if (!gesture.active) return;
    // A drag cut short by the next touch also releases at its end point.
    input.PointerUp(gesture.to);
    gesture.active = false;
}

void ScriptPlayer::Execute(const ScriptCommand& c, InputSystem& input) {
    switch (c.kind) {
        case ScriptCommandKind::Tap:
            EndGesture(input);
            // Both go in at once; the input system spreads them over a Began and an Ended frame.
            input.PointerDown(c.from);
            input.PointerUp(c.from);
            break;
        case ScriptCommandKind::Hold: Begin(input, c.from, c.time, c.seconds, c.from, false); break;
        case ScriptCommandKind::Drag: Begin(input, c.from, c.time, c.seconds, c.to, true); break;
        case ScriptCommandKind::Aim: {
            Scene* scene = Scene::Active();
            GameObject* hero = scene ? scene->FindWithTag("Player") : nullptr;
            Camera* camera = Camera::Main();
            // Without them Begin is not reached, so a gesture already running goes on.
            if (!hero || !camera) {
                Log::Error(Where(c) + "aim needs an object tagged \"Player\" and a main camera");
                break;
            }
            const glm::vec2 heroOnScreen{camera->WorldToScreenPoint(hero->GetTransform().Position())};
            // The length of (DX, DY) does not count: for a hero at (400, 300) on screen, "aim 0 2"
            // touches (400, 600). The point is fixed here and does not follow the hero.
            const glm::vec2 at = heroOnScreen + glm::normalize(c.from) * kAimDistance;
            Begin(input, at, c.time, c.seconds, at, false);
            break;
        }
        case ScriptCommandKind::Press:
            // Calling an empty std::function throws, so the hook is tested first. A press leaves a
            // running gesture alone.
            if (!pressButton) Log::Error(Where(c) + "press \"" + c.text + "\": there is no UI to press buttons in");
            else if (!pressButton(c.text))
                Log::Error(Where(c) + "press: no active, interactable button on an object named \"" + c.text + "\"");
            break;
        case ScriptCommandKind::Screenshot:
            if (RenderSystem* r = RenderSystem::Current()) r->RequestScreenshot(c.text);
            else Log::Error(Where(c) + "screenshot " + c.text + ": nothing renders in this run");
            break;
        case ScriptCommandKind::Quit: SystemRegistry::RequestQuit(); break;
    }
}

}  // namespace engine
