#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/GuiDrawer.h"

struct ImVec4;

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin {

// The testing tools window, drawn with the immediate-mode GUI over the game and opened by a
// quick run of taps on a hidden trigger: grants, a level jump and clearing the saved data. It
// exists only where the application offers developer tools; the shipped game has none.
class CheatPanel : public engine::Component, public engine::GuiDrawer {
public:
    static constexpr const char* c_CheatPanelOpenedKey = "CheatPanel_HasBeenOpened";
    static constexpr int kAllSkinsCount = 20;

    // One of the window's looks, as the GUI skin's matching style with these changes.
    struct GuiStyle {
        float fontSize = 13.0f;
        bool bold = false;
        float fixedHeight = 0.0f;  // 0: as tall as the text needs
        bool upperCentre = false;  // text anchored upper centre
    };

    void ShowPanel();
    void HidePanel();
    bool IsPanelVisible() const { return isPanelVisible; }
    int CurrentRequiredClicks() const { return m_CurrentRequiredClicks; }
    float ScaleFactor() const { return scaleFactor; }
    const glm::vec4& WindowRect() const { return windowRect; }
    void SetLevelInputText(std::string text) { levelInputText = std::move(text); }

    void OnCheatButtonClicked();
    void OnGrantAllSkinsClicked();
    void OnGrant10000CoinsClicked();
    void OnGrant5SkillsClicked();
    void OnJumpToLevelClicked();
    void OnNextLevelClicked();
    // Deletes every saved key, then restarts the game on the emptied store: the running
    // managers would otherwise keep their values and write them back piecemeal.
    void OnClearAllDataClicked();
    void JumpToLevel(int levelIndex);
    // Dots per inch / 96, 1 without a reported density, within 1..3.
    static float CalculateScaleFactor(float dpi);
    float CalculateScaleFactor() const;

    void OnGUI() override;
    bool WantsGui() const override { return isPanelVisible; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeStyles();
    void RequestFonts() const;
    void DrawWindowContents();
    void Label(const std::string& text, const GuiStyle& style, float width = 0.0f) const;
    bool StyledButton(const char* text, const GuiStyle& style, float width) const;
    bool TintedButton(const char* text, const ImVec4& colour) const;
    void Space(float units) const;

    bool showOnStart = false;
    engine::Ref<engine::Button> cheatTriggerButton;
    int firstTimeRequiredClicks = 8;
    int normalRequiredClicks = 5;
    float clickTimeWindow = 0.4f;

    bool isPanelVisible = false;
    int m_CurrentRequiredClicks = 8;
    bool m_HasBeenOpenedBefore = false;
    std::string levelInputText = "0";
    glm::vec4 windowRect{20.0f, 20.0f, 440.0f, 440.0f};  // x, y, width, height in unscaled GUI units
    glm::vec4 placedRect{-1.0f};                         // the rectangle last given to the GUI
    int clickCount = 0;
    float lastClickTime = -999.0f;
    GuiStyle windowStyle, buttonStyle, smallButtonStyle, labelStyle, textFieldStyle;
    bool stylesInitialized = false;
    float scaleFactor = 1.0f;
    bool listening = false;
};

}  // namespace Tarrowin
