#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/UiPixels.h"

namespace engine {

// The UI's font (WenQuanYi Micro Hei: Latin and Chinese in one face) at any pixel size, normal
// or bold, through SDL2_ttf. Glyphs are rasterised on first use into one atlas that texts
// share; it works without a window. When the atlas fills up it starts again empty (the texts
// of that one frame may show stale glyphs).
class Font {
public:
    struct Glyph {
        glm::vec2 offset{0.0f};  // the bitmap's bottom-left corner from the pen on the baseline
        glm::vec2 size{0.0f};    // bitmap size in pixels; zero for blanks
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f;
    };
    struct LineMetrics {
        float ascent = 0.0f;   // above the baseline
        float descent = 0.0f;  // below it (positive)
        float lineSkip = 0.0f; // baseline to baseline
    };

    // The shared font; null (with an error logged once) when it cannot be opened.
    static Font* Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Empty for a character the font lacks. A copy: rasterising another glyph may start the
    // atlas again.
    std::optional<Glyph> GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    LineMetrics Metrics(int pixelSize, bool bold);
    float Kerning(char32_t left, char32_t right, int pixelSize, bool bold);
    const UiPixels& Atlas() const;
    // Changes each time the atlas starts again, which moves every glyph.
    std::uint64_t AtlasGeneration() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
