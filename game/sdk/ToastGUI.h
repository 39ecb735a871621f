#pragma once
#include <array>
#include <functional>
#include <mutex>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvo {

// A short text message centred on the screen over a background image, for a given time of
// real (unscaled) time, so slow motion and a paused game do not stretch it. One toast at a
// time; a new one replaces it. The layout is plain logic; the immediate-mode GUI pass draws
// what it describes at depth kGuiDepth, and never blocks touches.
class ToastGUI : public engine::Component {
public:
    static constexpr std::array<int, 8> FontSizeOptions{118, 102, 96, 80, 64, 48, 32, 24};
    static constexpr const char* kObjectName = "KORVO_TOAST_GUI";
    static constexpr const char* kBackgroundResource = "KorvoEngineTool/KORVO_ENGINE_TOAST_BACKGROUND";
    static constexpr int kGuiDepth = 30000;

    // The measured size of a text at a font size, label padding included.
    using TextMeasure = std::function<glm::vec2(const std::string& text, int fontSize)>;

    struct Layout {
        glm::vec4 RectBg{0.0f};     // (x, y, width, height) in pixels
        glm::vec4 RectLabel{0.0f};
        int fontSize = 0;
    };

    // Made on first use on its own scene object, kept across scene loads; null without a scene.
    static ToastGUI* Instance();

    // Shows `content` for `duration` seconds and returns the toast's number (1, 2, ...).
    int ShowToast(const std::string& content, float duration);
    void Build() {}

    // The largest font size whose text stays under the width limit, and the rectangles.
    static Layout ComputeLayout(float screenWidth, float screenHeight, const std::string& text, const TextMeasure& measure);
    // The GUI layer hands in its font measurement; until then an estimate serves.
    static void SetTextMeasure(TextMeasure measure);
    static glm::vec2 EstimateTextSize(const std::string& text, int fontSize);

    bool IsPlaying() const { return isPlaying; }
    float PlayingTime() const { return playingTime; }
    float Duration() const { return duration; }
    int PopUpID() const { return popUpId; }
    const std::string& TxtContent() const { return content; }
    const Layout& CurrentLayout() const { return layout; }

protected:
    void Update() override;

private:
    int popUpId = 0;
    bool isPlaying = false;
    float playingTime = 0.0f;
    float duration = 0.0f;
    std::uint64_t shownFrame = 0;
    std::string content;
    Layout layout;

    static inline engine::Ref<ToastGUI> _instance;
    static inline std::mutex _lock;
};

}  // namespace Korvo
