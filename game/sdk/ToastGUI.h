#pragma once
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/GuiDrawer.h"

namespace engine {
class Texture;
}

namespace Korvo {

// A short text message centred on the screen over a background image, for a given time of
// real (unscaled) time, so slow motion and a paused game do not stretch it. One toast at a
// time; a new one replaces it. The immediate-mode GUI pass draws it over everything else (the
// GUI's depth kGuiDepth) and it never blocks touches. It is laid out in the GUI's pixels: the
// sizes below are a device's pixels and scale with the GUI's width over the device's.
// The component is enabled only while a toast shows, so the GUI has nothing to run otherwise.
class ToastGUI : public engine::Component, public engine::GuiDrawer {
public:
    static constexpr std::array<int, 8> FontSizeOptions{118, 102, 96, 80, 64, 48, 32, 24};
    static constexpr const char* kObjectName = "KORVO_TOAST_GUI";
    static constexpr const char* kBackgroundResource = "KorvoEngineTool/KORVO_ENGINE_TOAST_BACKGROUND";
    static constexpr int kGuiDepth = 30000;

    static constexpr float kLabelPadding = 2.0f;

    // The measured size of a text at a font size in pixels, label padding included.
    using TextMeasure = std::function<glm::vec2(const std::string& text, float fontPixels)>;

    struct Layout {
        glm::vec4 RectBg{0.0f};  // (x, y, width, height) in GUI pixels from the top left
        glm::vec4 RectLabel{0.0f};
        int fontSize = 0;         // the chosen entry of FontSizeOptions
        float fontPixels = 0.0f;  // that size in GUI pixels
        glm::vec2 screen{0.0f};   // the display it was laid out for
    };

    // Made on first use on its own scene object, kept across scene loads; null without a scene.
    static ToastGUI* Instance();

    // Shows `content` for `duration` seconds and returns the toast's number (1, 2, ...).
    int ShowToast(const std::string& content, float duration);
    void Build() {}

    // The largest font size whose text stays under the width limit, and the rectangles, for a
    // display of `screenWidth` x `screenHeight` GUI pixels where a device pixel is `scale` of them.
    static Layout ComputeLayout(float screenWidth, float screenHeight, const std::string& text, const TextMeasure& measure,
                                float scale = 1.0f);
    // Without a GUI to measure with (headless runs without one), an estimate.
    static glm::vec2 EstimateTextSize(const std::string& text, float fontPixels);

    bool IsPlaying() const { return isPlaying; }
    float PlayingTime() const { return playingTime; }
    float Duration() const { return duration; }
    int PopUpID() const { return popUpId; }
    const std::string& TxtContent() const { return content; }
    const Layout& CurrentLayout() const { return layout; }

    void OnGUI() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void LayOut();

    int popUpId = 0;
    bool isPlaying = false;
    float playingTime = 0.0f;
    float duration = 0.0f;
    std::uint64_t shownFrame = 0;
    std::string content;
    Layout layout;
    std::shared_ptr<engine::Texture> textureBg;

    static inline engine::Ref<ToastGUI> _instance;
    static inline std::mutex _lock;
};

}  // namespace Korvo
