#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Panels {

// Shown when a normal level is lost: home (after a delay) or replay at once.
class DefeatPanel : public engine::Component {
public:
    void ShowPanel();
    void HidePanel();
    void ShowIntersAd();

    float IntersShowDelay() const { return intersShowDelay; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnConfirmButtonClicked();
    void OnAdButtonClicked();

    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::GameObject> defeatPanel;
    engine::Ref<engine::Button> adButton;
    float confirmButtonDelay = 0.6f;
    float confirmButtonFadeDuration = 0.25f;
    float intersShowDelay = 0.5f;
};

}  // namespace Tarrowin::Panels
