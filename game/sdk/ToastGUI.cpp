#include "sdk/ToastGUI.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/host/Device.h"
#include "engine/time/Time.h"

namespace Korvo {
namespace {

ToastGUI::TextMeasure& Measure() {
    static ToastGUI::TextMeasure measure = &ToastGUI::EstimateTextSize;
    return measure;
}

}  // namespace

ToastGUI* ToastGUI::Instance() {
    if (ToastGUI* toast = _instance.Get()) return toast;
    std::lock_guard lock(_lock);
    if (!_instance) {
        engine::Scene* scene = engine::Scene::Active();
        if (!scene || !engine::Application::IsPlaying()) return nullptr;
        engine::GameObject& go = scene->CreateGameObject(kObjectName);
        go.SetPersistsAcrossScenes(true);
        _instance.Reset(&go.AddComponent<ToastGUI>());
    }
    return _instance.Get();
}

int ToastGUI::ShowToast(const std::string& text, float seconds) {
    content = text;
    layout = ComputeLayout(static_cast<float>(engine::Device::ScreenWidth()), static_cast<float>(engine::Device::ScreenHeight()),
                           content, Measure());
    isPlaying = true;
    playingTime = 0.0f;
    duration = seconds;
    shownFrame = engine::Time::FrameCount();
    return ++popUpId;
}

void ToastGUI::Update() {
    // The frame that showed the toast does not count: it is on screen for `duration` after it.
    if (!isPlaying || engine::Time::FrameCount() == shownFrame) return;
    playingTime += engine::Time::UnscaledDeltaTime();
    if (playingTime > duration) isPlaying = false;
}

ToastGUI::Layout ToastGUI::ComputeLayout(float screenWidth, float screenHeight, const std::string& text,
                                         const TextMeasure& measure) {
    Layout out;
    const float bgWidth = std::clamp(screenWidth * 0.8f, 600.0f, 1920.0f);
    const float limit = bgWidth * 0.8f;
    glm::vec2 size(0.0f);
    for (int fontSize : FontSizeOptions) {
        size = measure ? measure(text, fontSize) : EstimateTextSize(text, fontSize);
        out.fontSize = fontSize;
        if (size.x < limit) break;
    }
    const float bgHeight = size.y + 44.0f;
    const float bgX = screenWidth / 2.0f - bgWidth / 2.0f;
    const float bgY = screenHeight / 2.0f - bgHeight / 2.0f;
    out.RectBg = {bgX, bgY, bgWidth, bgHeight};
    out.RectLabel = {bgX + (bgWidth - size.x) / 2.0f, bgY + (bgHeight - size.y) / 2.0f, size.x, size.y};
    return out;
}

void ToastGUI::SetTextMeasure(TextMeasure measure) { Measure() = measure ? std::move(measure) : &ToastGUI::EstimateTextSize; }

glm::vec2 ToastGUI::EstimateTextSize(const std::string& text, int fontSize) {
    // Chinese glyphs are about one em wide, Latin ones about half; 2 pixels of padding a side.
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length >= 3 ? 1.0f : 0.5f;
        i += length;
    }
    return {width * static_cast<float>(fontSize) + 4.0f, static_cast<float>(fontSize) * 1.15f + 4.0f};
}

}  // namespace Korvo
