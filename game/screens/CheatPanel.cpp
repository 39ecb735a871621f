/*
 * Counts quick taps on a trigger button and, once a run is long enough, draws an ImGui window
 * whose buttons act on coins, skills, skins, levels and saved data. Start sets the scale, the taps
 * needed and the listener; each OnGUI pass draws through DrawWindowContents, which calls the
 * handler of a pressed button in that same pass. The window's rectangle is kept in unscaled units
 * and multiplied by scaleFactor when placed. A saved flag switches the tap count to the normal one
 * after the first opening by taps.
 */
#include "screens/CheatPanel.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemRegistry.h"
#include "engine/gui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "flow/LevelManager.h"
#include "foundation/CoinManager.h"
#include "foundation/SkillManager.h"
#include "foundation/SkinOwnership.h"
#include "screens/SkinPanel.h"

namespace Tarrowin {
namespace {

engine::GuiSystem* Gui() { return engine::SystemRegistry::Find<engine::GuiSystem>(); }

// As int.TryParse reads a typed number: optional blanks around an optional sign and digits.
bool ParseIndex(const std::string& text, int& out) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    // The backward search stops at first, so text of blanks alone gives an empty number instead of
    // running past the start.
    auto last = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), [](unsigned char c) {
                    return std::isspace(c);
                }).base();
    std::string number(first, last);
    // from_chars accepts a minus but no plus, so one plus is dropped here; "++5" still fails
    // below.
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    if (number.empty() || number[0] == '+') return false;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out);
    // Both tests are needed: "12a" converts to 12 but stops before the end, and a number too large
    // for int reports an error.
    return ec == std::errc() && end == number.data() + number.size();
}

// Scales red, green and blue, each capped at 1, and keeps alpha: by 1.15, 0.3 becomes 0.345 while
// 1.0 stays 1.0.
ImVec4 Tint(const ImVec4& c, float by) {
    return ImVec4(std::min(c.x * by, 1.0f), std::min(c.y * by, 1.0f), std::min(c.z * by, 1.0f), c.w);
}

}  // namespace

void CheatPanel::Start() {
    isPanelVisible = false;
    scaleFactor = CalculateScaleFactor();
    m_HasBeenOpenedBefore = engine::Prefs().GetInt(c_CheatPanelOpenedKey, 0) == 1;
    // With the default fields a player who never opened the panel by taps needs 8 of them, later
    // 5.
    m_CurrentRequiredClicks = m_HasBeenOpenedBefore ? normalRequiredClicks : firstTimeRequiredClicks;
    engine::Button* trigger = cheatTriggerButton.Get();
    // In the shipped game there is nothing to open: the trigger goes and no tap run counts.
    if (!engine::Application::DeveloperTools()) {
        if (trigger) trigger->GetGameObject().SetActive(false);
        return;
    }
    if (trigger) {
        // Removing first keeps the listener single; registered twice, it would count one tap as
        // two.
        trigger->onClick.RemoveListener(this, &CheatPanel::OnCheatButtonClicked);
        trigger->onClick.AddListener(this, &CheatPanel::OnCheatButtonClicked);
        listening = true;
    }
    if (showOnStart) ShowPanel();
}

void CheatPanel::OnDestroy() {
    // The trigger may be gone before the panel, so the reference is tested again; listening is
    // false when Start never added the listener.
    if (engine::Button* trigger = cheatTriggerButton.Get(); trigger && listening)
        trigger->onClick.RemoveListener(this, &CheatPanel::OnCheatButtonClicked);
    listening = false;
}

float CheatPanel::CalculateScaleFactor(float dpi) {
    // Written as a negation so that NaN also gives 1, which a plain test for zero or less would
    // let through.
    if (!(dpi > 0.0f)) return 1.0f;
    // 240 dots give 2.5; 72 would give 0.75 and is raised to 1, 480 would give 5 and is cut to 3.
    return std::clamp(dpi / 96.0f, 1.0f, 3.0f);
}

float CheatPanel::CalculateScaleFactor() const { return CalculateScaleFactor(engine::Screen::Dpi()); }

void CheatPanel::ShowPanel() {
    if (!engine::Application::DeveloperTools()) return;
    isPanelVisible = true;
    RequestFonts();
}

void CheatPanel::HidePanel() { isPanelVisible = false; }

void CheatPanel::OnCheatButtonClicked() {
    if (!engine::Application::DeveloperTools()) return;
    const float now = engine::Time::UnscaledTime();
    // The gap is measured from the previous tap, not from the start of the run: at a window of
    // 0.4, taps at 0, 0.3 and 0.6 s count as three. Unscaled time keeps this working while the
    // game's time is slowed or paused, and the initial -999 makes the first tap open a new run.
    if (now - lastClickTime > clickTimeWindow) clickCount = 1;
    else ++clickCount;
    lastClickTime = now;
    if (clickCount < m_CurrentRequiredClicks) return;
    // Cleared on success, so the next opening needs a full run again.
    clickCount = 0;
    ShowPanel();
    if (!m_HasBeenOpenedBefore) {
        m_HasBeenOpenedBefore = true;
        // Takes effect at once, without waiting for the next Start to read the saved flag.
        m_CurrentRequiredClicks = normalRequiredClicks;
        engine::Prefs().SetInt(c_CheatPanelOpenedKey, 1);
        engine::Prefs().Save();
    }
}

void CheatPanel::OnGrantAllSkinsClicked() {
    // Covers indices 0 to 19. Ownership is written first, because the skins screen, if the active
    // scene has one, is then told to refresh its display.
    for (int i = 0; i < kAllSkinsCount; ++i) SkinOwnership::SetOwned(i, true);
    engine::Scene* scene = engine::Scene::Active();
    if (auto* skins = scene ? scene->FindObjectOfType<Panels::SkinPanel>() : nullptr) skins->RefreshSkinOwnershipDisplay();
}

void CheatPanel::OnGrant10000CoinsClicked() {
    // Without a coin manager the press does nothing; the other grants and level buttons treat a
    // missing manager the same way.
    if (CoinManager* coins = CoinManager::TryGet()) coins->AddCoins(10000);
}

void CheatPanel::OnGrant5SkillsClicked() {
    if (SkillManager* skills = SkillManager::TryGet()) {
        skills->AddSpeedSkillCount(5);
        skills->AddStrengthSkillCount(5);
    }
}

void CheatPanel::OnJumpToLevelClicked() {
    auto* levels = Managers::LevelManager::TryGet();
    int index = 0;
    if (!levels || !ParseIndex(levelInputText, index)) return;
    // Levels count from 0, so with 10 of them 0 to 9 pass and 10 is ignored. The range is checked
    // only here: JumpToLevel hands its index on as it is.
    if (index < 0 || index >= levels->TotalLevels()) return;
    JumpToLevel(index);
}

void CheatPanel::JumpToLevel(int levelIndex) {
    if (auto* levels = Managers::LevelManager::TryGet()) levels->DebugJumpToLevel(levelIndex);
}

void CheatPanel::OnNextLevelClicked() {
    if (auto* levels = Managers::LevelManager::TryGet()) levels->GoToNextLevel();
}

void CheatPanel::OnClearAllDataClicked() {
    engine::KeyValueStore& prefs = engine::Prefs();
    // This also deletes the panel's own opened flag, so the restarted game asks for the first-time
    // tap count again. Saving comes before the restart so that the emptied store is what gets
    // written.
    prefs.DeleteAll();
    prefs.Save();
    engine::Log::Info("[CheatPanel] all saved data cleared; the game restarts");
    engine::Application::Restart(true);
}

void CheatPanel::RequestFonts() const {
    engine::GuiSystem* gui = Gui();
    if (!gui) return;
    gui->UseChineseGlyphs();
    // The window's looks, baked now so that its first frame already draws with them.
    const GuiStyle looks[] = {{15, true}, {13, true}, {12, true}, {13, false}};
    // These sizes and weights repeat those in InitializeStyles; a look changed there must change
    // here too, or its font is first requested while drawing.
    for (const GuiStyle& look : looks) gui->StyleFont(look.fontSize * scaleFactor, look.bold);
}

// Runs once, in the first visible pass. Each row gives font size, bold, fixed height and
// upper-centre anchoring, all in unscaled units that are multiplied by scaleFactor at the point of
// use.
void CheatPanel::InitializeStyles() {
    windowStyle = {15.0f, true, 0.0f, true};
    buttonStyle = {13.0f, true, 35.0f, false};
    smallButtonStyle = {12.0f, true, 30.0f, false};
    labelStyle = {13.0f, true, 0.0f, false};
    textFieldStyle = {13.0f, false, 28.0f, false};
    stylesInitialized = true;
}

void CheatPanel::OnGUI() {
    if (!isPanelVisible) return;
    engine::GuiSystem* gui = Gui();
    if (!gui) return;
    if (!stylesInitialized) InitializeStyles();
    // ImGui has no GUI transform to scale: the scale goes into every position, size and font
    // below instead, and nothing outlives this pass.
    const float s = scaleFactor;
    ImFont* titleFont = gui->StyleFont(windowStyle.fontSize * s, windowStyle.bold);
    if (titleFont) ImGui::PushFont(titleFont);
    const float titleText = titleFont ? titleFont->FontSize : ImGui::GetFontSize();
    // The title strip, the only part that drags the window, is 20 units high.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f * s, std::max(0.0f, (20.0f * s - titleText) / 2.0f)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowTitleAlign, ImVec2(windowStyle.upperCentre ? 0.5f : 0.0f, 0.5f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8.0f * s, 8.0f * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4.0f * s, 4.0f * s));
    // placedRect starts at -1, so the first pass places the window. Afterwards both rectangles
    // match and ImGui keeps control, which lets a drag last; setting windowRect from elsewhere
    // makes them differ and places the window again.
    if (windowRect != placedRect) {
        ImGui::SetNextWindowPos(ImVec2(windowRect.x * s, windowRect.y * s), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(windowRect.z * s, windowRect.w * s), ImGuiCond_Always);
    }
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;
    // ImGui takes the window's identity from the part after ###, so the visible title can change
    // without making a new window.
    const bool open = ImGui::Begin("作弊工具面板###CheatPanel0", nullptr, kFlags);
    ImGui::PopStyleVar(1);  // the title's padding is not the widgets'
    if (titleFont) ImGui::PopFont();
    if (open) DrawWindowContents();
    // Dragging moved the window: its rectangle is the new one.
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // Dividing turns pixels back into units: at a scale of 2 a window dragged to x 40 is stored as
    // 20.
    windowRect = glm::vec4(pos.x / s, pos.y / s, size.x / s, size.y / s);
    placedRect = windowRect;
    // ImGui wants End for each Begin, even one that returned false, so this stays outside the open
    // test.
    ImGui::End();
    ImGui::PopStyleVar(3);
}

void CheatPanel::Space(float units) const { ImGui::Dummy(ImVec2(0.0f, units * scaleFactor)); }

void CheatPanel::Label(const std::string& text, const GuiStyle& style, float width) const {
    engine::GuiSystem* gui = Gui();
    ImFont* font = gui ? gui->StyleFont(style.fontSize * scaleFactor, style.bold) : nullptr;
    if (font) ImGui::PushFont(font);
    const float x = ImGui::GetCursorPosX();
    // Drawn unformatted, so a percent sign in a level's name prints as it stands.
    ImGui::TextUnformatted(text.c_str());
    // A width keeps the next widget on this line, at an offset that doesn't depend on the text's
    // length; zero lets it go to the next line.
    if (width > 0.0f) { ImGui::SameLine(x + width * scaleFactor); }
    if (font) ImGui::PopFont();
}

// Unlike Label's, this width is already in pixels, so callers scale it themselves; only the height
// is scaled here. A width of -FLT_MIN stretches the button to the right edge.
bool CheatPanel::StyledButton(const char* text, const GuiStyle& style, float width) const {
    engine::GuiSystem* gui = Gui();
    ImFont* font = gui ? gui->StyleFont(style.fontSize * scaleFactor, style.bold) : nullptr;
    if (font) ImGui::PushFont(font);
    const bool pressed = ImGui::Button(text, ImVec2(width, style.fixedHeight * scaleFactor));
    if (font) ImGui::PopFont();
    return pressed;
}

bool CheatPanel::TintedButton(const char* text, const ImVec4& colour) const {
    // As a GUI background colour, tinting the button in its every state, then put back.
    ImGui::PushStyleColor(ImGuiCol_Button, colour);
    // Hovering brightens the colour by 15 percent and holding darkens it to 80; without these two
    // the theme's own colours would show in those states.
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Tint(colour, 1.15f));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, Tint(colour, 0.8f));
    const bool pressed = StyledButton(text, buttonStyle, -FLT_MIN);
    ImGui::PopStyleColor(3);
    return pressed;
}

void CheatPanel::DrawWindowContents() {
    const float s = scaleFactor;
    ImGui::BeginGroup();

    Label("═══ 当前关卡 ═══", labelStyle);
    if (auto* levels = Managers::LevelManager::TryGet()) {
        const int index = levels->CurrentLevelIndex();
        std::string line = "索引 [" + std::to_string(index) + "] " + Managers::LevelManager::GetLevelDisplayName(index);
        if (levels->IsEndlessMode()) line += " (无尽)";
        Label(line, labelStyle);
    } else {
        Label("未找到关卡管理器", labelStyle);
    }
    Space(8);

    Label("═══ 资源发放 ═══", labelStyle);
    // Two buttons and the gap between them fill the row: 424 pixels with a gap of 8 leave 208 for
    // each.
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
    if (StyledButton("所有皮肤", smallButtonStyle, half)) OnGrantAllSkinsClicked();
    ImGui::SameLine();
    if (StyledButton("10000金币", smallButtonStyle, half)) OnGrant10000CoinsClicked();
    Space(5);
    if (StyledButton("5个速度+力量技能", smallButtonStyle, -FLT_MIN)) OnGrant5SkillsClicked();
    Space(8);

    Label("═══ 关卡控制 ═══", labelStyle);
    {
        engine::GuiSystem* gui = Gui();
        ImFont* font = gui ? gui->StyleFont(textFieldStyle.fontSize * s, textFieldStyle.bold) : nullptr;
        const float text = font ? font->FontSize : ImGui::GetFontSize();
        // The row's label sits on the text line of the field beside it.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(4.0f * s, std::max(0.0f, (textFieldStyle.fixedHeight * s - text) / 2.0f)));
        ImGui::AlignTextToFramePadding();
        Label("索引:", labelStyle, 65);
        if (font) ImGui::PushFont(font);
        ImGui::SetNextItemWidth(60.0f * s);
        // The ## prefix hides the label and leaves only an ID. The text is edited in place in
        // levelInputText and is parsed only when the jump button is pressed.
        ImGui::InputText("##levelIndex", &levelInputText);
        if (font) ImGui::PopFont();
        ImGui::PopStyleVar();
    }
    ImGui::SameLine();
    if (StyledButton("跳转", smallButtonStyle, 80.0f * s)) OnJumpToLevelClicked();
    ImGui::SameLine();
    if (StyledButton("下一关", smallButtonStyle, 80.0f * s)) OnNextLevelClicked();
    Space(5);
    Space(8);

    Label("═══ 危险操作 ═══", labelStyle);
    const bool clear = TintedButton("清除所有本地数据", ImVec4(1.0f, 0.3f, 0.3f, 1.0f));
    Space(8);

    Label("═══════════", labelStyle);
    // HidePanel only lowers a flag, so the rest of this pass still closes its group and window
    // properly; the next pass draws nothing.
    if (TintedButton("关闭面板", ImVec4(0.3f, 0.6f, 1.0f, 1.0f))) HidePanel();

    ImGui::EndGroup();
    // The restart ends the frame's scene: act once the window is drawn.
    if (clear) OnClearAllDataClicked();
}

void CheatPanel::Register(engine::TypeRegistry& registry) {
    registry.Register<CheatPanel>("Tarrowin::CheatPanel")
        .Field("showOnStart", &CheatPanel::showOnStart)
        .Field("cheatTriggerButton", &CheatPanel::cheatTriggerButton)
        .Field("firstTimeRequiredClicks", &CheatPanel::firstTimeRequiredClicks)
        .Field("normalRequiredClicks", &CheatPanel::normalRequiredClicks)
        .Field("clickTimeWindow", &CheatPanel::clickTimeWindow)
        .Field("windowRect", &CheatPanel::windowRect);
}

}  // namespace Tarrowin
