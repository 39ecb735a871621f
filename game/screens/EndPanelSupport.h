#pragma once

namespace engine { class Button; }

namespace Tarrowin::Panels {

// The remote "inter_delay" (milliseconds) replaces the delay when it is above 0; otherwise the
// delay keeps its last value.
void ApplyRemoteInterDelay(float& delaySeconds);

// A late button made usable at once, for when no fader service is there to fade it in.
void MakeButtonUsable(engine::Button& button);

}  // namespace Tarrowin::Panels
