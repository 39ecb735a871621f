/*
 * Holds two small helpers for end-of-level panels: one adjusts the advert delay, the other enables
 * a button.
 */
#include "screens/EndPanelSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/TrackPoint.h"

namespace Tarrowin::Panels {

void ApplyRemoteInterDelay(float& delaySeconds) {
    const auto& record = Managers::TrackPoint::firebaseData;
    // A remote 1500 becomes 1.5 seconds; no record, 0 or a negative value leaves the delay
    // untouched.
    if (record && record->inter_delay > 0) delaySeconds = static_cast<float>(record->inter_delay) / 1000.0f;
}

void MakeButtonUsable(engine::Button& button) {
    button.SetInteractable(true);
    if (auto* group = button.GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

}  // namespace Tarrowin::Panels
