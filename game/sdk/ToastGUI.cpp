/*
 * Shows one text message at a time and hides it when its time is up. ShowToast stores the text,
 * lays it out and enables the component; Update then counts the time and disables it again, while
 * OnGUI draws from the stored layout. LayOut gathers the display size, the scale and a way to
 * measure text, and ComputeLayout turns them into rectangles without touching the component's
 * state. The layout is kept between frames and redone only for a new text or a changed display
 * size.
 */
#include "sdk/ToastGUI.h"

#include <algorithm>
#include <limits>

#include <imgui.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemRegistry.h"
#include "engine/gui/GuiSystem.h"
#include "engine/host/Device.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace Korvo {
namespace {

constexpr float kMinBgWidth = 600.0f;
constexpr float kMaxBgWidth = 1920.0f;
constexpr float kBgHeightExtra = 44.0f;

engine::GuiSystem* Gui() { return engine::SystemRegistry::Find<engine::GuiSystem>(); }

}  // namespace

ToastGUI* ToastGUI::Instance() {
    if (ToastGUI* toast = _instance.Get()) return toast;
    std::lock_guard lock(_lock);
    // Looked at again under the lock, since another caller may have made the toast after the first
    // look.
    if (!_instance) {
        engine::Scene* scene = engine::Scene::Active();
        if (!scene || !engine::Application::IsPlaying()) return nullptr;
        engine::GameObject& go = scene->CreateGameObject(kObjectName);
        go.SetPersistsAcrossScenes(true);
        auto& toast = go.AddComponent<ToastGUI>();
        toast.SetEnabled(false);
        _instance.Reset(&toast);
    }
    return _instance.Get();
}

void ToastGUI::Awake() { textureBg = engine::Texture::Load(std::string(kBackgroundResource) + ".png"); }

int ToastGUI::ShowToast(const std::string& text, float seconds) {
    // Set before LayOut, which measures the stored text. A toast that is still showing is
    // overwritten and its clock starts again from 0.
    content = text;
    LayOut();
    isPlaying = true;
    playingTime = 0.0f;
    duration = seconds;
    shownFrame = engine::Time::FrameCount();
    SetEnabled(true);
    return ++popUpId;
}

void ToastGUI::LayOut() {
    const glm::vec2 device(static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight()));
    engine::GuiSystem* gui = Gui();
    const glm::vec2 screen = gui ? gui->DisplaySize() : device;
    // GUI pixels per device pixel: a GUI 540 wide on a 1080 wide device gives 0.5. A device width
    // of 0 falls back to 1 instead of dividing by zero.
    const float scale = device.x > 0.0f ? screen.x / device.x : 1.0f;
    const float padding = 2.0f * kLabelPadding * scale;
    TextMeasure measure = [gui, padding](const std::string& t, float pixels) {
        return gui ? gui->MeasureText(t, pixels) + glm::vec2(padding) : EstimateTextSize(t, pixels);
    };
    layout = ComputeLayout(screen.x, screen.y, content, measure, scale);
}

void ToastGUI::Update() {
    // The frame that showed the toast does not count: it is on screen for `duration` after it.
    if (!isPlaying || engine::Time::FrameCount() == shownFrame) return;
    playingTime += engine::Time::UnscaledDeltaTime();
    // The limit itself still shows: with a duration of 2 and steps of 0.5, the toast stays at 2.0
    // and goes at 2.5.
    if (playingTime <= duration) return;
    isPlaying = false;
    SetEnabled(false);
}

void ToastGUI::OnGUI() {
    engine::GuiSystem* gui = Gui();
    if (!isPlaying || !gui) return;
    if (layout.screen != gui->DisplaySize()) LayOut();  // the window was resized
    // The foreground list is drawn after every GUI window: the toast stays on top.
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const glm::vec4 bg = layout.RectBg;
    // The V coordinate runs from 1 at the top to 0 at the bottom, which flips the image
    // vertically.
    if (textureBg)
        draw->AddImage(gui->TextureId(textureBg), ImVec2(bg.x, bg.y), ImVec2(bg.x + bg.z, bg.y + bg.w), ImVec2(0, 1),
                       ImVec2(1, 0));
    ImFont* font = gui->SizedFont(content, layout.fontPixels);
    // The background is already in the list by now, so without a font only the text is left out.
    if (!font) return;
    const char* begin = content.data();
    const char* end = begin + content.size();
    // Measured without a width limit or wrapping, so the text stays centred in the label even if
    // its size differs from the layout's.
    const ImVec2 size = font->CalcTextSizeA(layout.fontPixels, std::numeric_limits<float>::max(), 0.0f, begin, end);
    const glm::vec4 label = layout.RectLabel;
    const ImVec2 at(label.x + (label.z - size.x) / 2.0f, label.y + (label.w - size.y) / 2.0f);
    // AddText needs the font's atlas to be the list's current texture. The pop afterwards restores
    // the one before.
    draw->PushTextureID(font->ContainerAtlas->TexID);
    draw->AddText(font, layout.fontPixels, at, IM_COL32(255, 255, 255, 255), begin, end);
    draw->PopTextureID();
}

ToastGUI::Layout ToastGUI::ComputeLayout(float screenWidth, float screenHeight, const std::string& text,
                                         const TextMeasure& measure, float scale) {
    Layout out;
    out.screen = {screenWidth, screenHeight};
    // A screen 1000 wide at scale 1 gives a background of 800 and, below, a text limit of 640. A
    // screen 3000 wide is held at 1920.
    const float bgWidth = std::clamp(screenWidth * 0.8f, kMinBgWidth * scale, kMaxBgWidth * scale);
    const float limit = bgWidth * 0.8f;
    glm::vec2 size(0.0f);
    // Sizes go from large to small and the first fit wins. With a limit of 640 and the estimate
    // below, eight Chinese glyphs measure 644 at size 80 and 516 at 64, so 64 is taken. If none
    // fits, the last size, 24, stays.
    for (int fontSize : FontSizeOptions) {
        out.fontSize = fontSize;
        out.fontPixels = static_cast<float>(fontSize) * scale;
        size = measure ? measure(text, out.fontPixels) : EstimateTextSize(text, out.fontPixels);
        if (size.x < limit) break;
    }
    const float bgHeight = size.y + kBgHeightExtra * scale;
    const float bgX = screenWidth / 2.0f - bgWidth / 2.0f;
    const float bgY = screenHeight / 2.0f - bgHeight / 2.0f;
    out.RectBg = {bgX, bgY, bgWidth, bgHeight};
    out.RectLabel = {bgX + (bgWidth - size.x) / 2.0f, bgY + (bgHeight - size.y) / 2.0f, size.x, size.y};
    return out;
}

glm::vec2 ToastGUI::EstimateTextSize(const std::string& text, float fontPixels) {
    // Chinese glyphs are about one em wide, Latin ones about half; the label's padding a side.
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Takes the length of the UTF-8 sequence from its first byte. Only that byte is read, so a
        // sequence cut off at the end of the text just ends the loop.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length >= 3 ? 1.0f : 0.5f;
        i += length;
    }
    // For example, two Latin letters and one Chinese glyph make 2 em, so at 24 pixels the result
    // is 52 wide and 31.6 high.
    return {width * fontPixels + 2.0f * kLabelPadding, fontPixels * 1.15f + 2.0f * kLabelPadding};
}

}  // namespace Korvo
