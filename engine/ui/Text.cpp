/*
 * Breaks a UTF-8 string into lines, places a quad for each glyph that has a width, and reports the
 * unwrapped size for layout. PopulateMesh rebuilds a cached mesh when the string or another input
 * has changed, then appends it to the caller's mesh. Lines, LineWidth and BuildMesh all add up
 * kerning and advances for the same size and weight, so a change to one must be made in the others
 * or measured and drawn widths drift apart.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
// Chinese, Japanese and Korean text may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
}  // namespace

Text::Text() { color = engine::Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

float Text::LineWidth(const std::u32string& line) const {
    Font* font = Font::Default();
    if (!font) return 0.0f;
    const bool bold = fontStyle == FontStyle::Bold;
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t c : line) {
        // Zero marks the start of the line, where there is no pair to kern.
        if (previous) width += font->Kerning(previous, c, fontSize, bold);
        if (auto g = font->GetGlyph(c, fontSize, bold)) width += g->advance;
        previous = c;
    }
    return width;
}

std::vector<std::u32string> Text::Lines(float maxWidth) const {
    std::vector<std::u32string> lines;
    const std::u32string all = DecodeUtf8(text);
    std::u32string paragraph;
    auto flush = [&](std::u32string p) {
        // A width of zero or less means no limit, which the preferred sizes rely on by calling
        // Lines(0).
        if (horizontalOverflow == WrapMode::Overflow || maxWidth <= 0.0f) {
            lines.push_back(std::move(p));
            return;
        }
        // Greedy: take characters while they fit; break at the last space or between wide characters.
        Font* font = Font::Default();
        const bool bold = fontStyle == FontStyle::Bold;
        while (!p.empty()) {
            std::size_t fit = 0, lastBreak = 0;
            float width = 0.0f;
            while (fit < p.size()) {
                float next = width;
                if (font) {
                    if (fit > 0) next += font->Kerning(p[fit - 1], p[fit], fontSize, bold);
                    if (auto g = font->GetGlyph(p[fit], fontSize, bold)) next += g->advance;
                }
                // A space never forces a break. It may hang past the edge, and is trimmed when the
                // line is cut.
                if (next > maxWidth && p[fit] != U' ') break;
                width = next;
                ++fit;
                // A break is allowed after a space and on either side of a wide character, so
                // Latin text can also part from a Chinese character next to it.
                if (p[fit - 1] == U' ' || BreaksAnywhere(p[fit - 1]) || (fit < p.size() && BreaksAnywhere(p[fit])))
                    lastBreak = fit;
            }
            if (fit == p.size()) {
                lines.push_back(std::move(p));
                return;
            }
            // With 10 units a character and a limit of 45, "aa bbbb" stops at fit 4 and is cut at
            // the break after the space, leaving "aa" and "bbbb". A word with no break is cut at
            // fit. At least one character is taken, or one wider than the limit would loop
            // forever.
            std::size_t cut = lastBreak > 0 ? lastBreak : std::max<std::size_t>(fit, 1);
            std::u32string line = p.substr(0, cut);
            while (!line.empty() && line.back() == U' ') line.pop_back();
            lines.push_back(std::move(line));
            p.erase(0, cut);
            while (!p.empty() && p.front() == U' ') p.erase(0, 1);
        }
    };
    for (char32_t c : all) {
        if (c == U'\n') {
            // The moved-from string has an unspecified content, so it is cleared before it
            // collects the next paragraph.
            flush(std::move(paragraph));
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph.push_back(c);
        }
    }
    // The text after the last newline has nothing to end it in the loop.
    flush(std::move(paragraph));
    return lines;
}

float Text::LineHeight() const {
    Font* font = Font::Default();
    return font ? font->Metrics(fontSize, fontStyle == FontStyle::Bold).lineSkip * lineSpacing : 0.0f;
}

void Text::PopulateMesh(UiMesh& mesh) const {
    Font* font = Font::Default();
    const RectTransform* rt = GetRectTransform();
    if (!font || !rt || text.empty()) return;
    // The generation before building: should the atlas start again meanwhile, the next frame
    // builds again with the new glyphs.
    const MeshSource source{fontSize, alignment, fontStyle, horizontalOverflow, lineSpacing, color, rt->GetRect(),
                            font->AtlasGeneration()};
    // Colours and atlas coordinates are baked into the vertices, so a new tint or atlas generation
    // outdates the mesh just as a new string does.
    if (!builtFrom || *builtFrom != source || builtText != text) {
        built.Clear();
        BuildMesh(built, source.rect);
        builtFrom = source;
        builtText = text;
    }
    // Taken before the insert, because the cached indices count from zero: with 8 vertices already
    // there, index 2 becomes 10.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), built.vertices.begin(), built.vertices.end());
    for (std::uint32_t i : built.indices) mesh.indices.push_back(first + i);
}

// Appends to the mesh, so the caller clears it first. The font is used unchecked: PopulateMesh has
// already returned if there is none.
void Text::BuildMesh(UiMesh& mesh, const Rect& r) const {
    Font* font = Font::Default();
    const bool bold = fontStyle == FontStyle::Bold;
    const auto lines = Lines(r.width);
    const Font::LineMetrics metrics = font->Metrics(fontSize, bold);
    const float lineHeight = LineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + metrics.ascent + metrics.descent;
    // The first baseline, with the block placed vertically by the alignment.
    const float ay = AnchorY(alignment);
    // In a rectangle from 0 to 100 with a block 60 high, the top is at 100 for upper, 80 for
    // middle and 60 for lower. A block taller than the rectangle spills over the edge away from
    // its alignment, or over both when centred.
    const float top = r.y + r.height - (r.height - blockHeight) * (1.0f - ay);
    // Y grows upwards, so the baseline lies below the top and each further line subtracts from it.
    float baseline = top - metrics.ascent;
    for (const auto& line : lines) {
        // The spare width is shared out by 0, 0.5 or 1: a line of 120 centred in 200 starts 40 in.
        float pen = r.x + (r.width - LineWidth(line)) * AnchorX(alignment);
        char32_t previous = 0;
        for (char32_t c : line) {
            if (previous) pen += font->Kerning(previous, c, fontSize, bold);
            previous = c;
            const auto g = font->GetGlyph(c, fontSize, bold);
            // A character without a glyph adds no advance but still counts as the previous one for
            // kerning, as in LineWidth.
            if (!g) continue;
            // A glyph without width draws nothing, but still moves the pen.
            if (g->size.x > 0.0f) {
                const glm::vec2 min(pen + g->offset.x, baseline + g->offset.y);
                mesh.AddQuad(min, min + g->size, g->uvMin, g->uvMax, color);
            }
            pen += g->advance;
        }
        baseline -= lineHeight;
    }
}

UiTextureRef Text::MainTexture() const {
    Font* font = Font::Default();
    UiTextureRef ref;
    ref.pixels = font ? &font->Atlas() : nullptr;
    return ref;
}

float Text::PreferredWidth() const {
    float widest = 0.0f;
    for (const auto& line : Lines(0.0f)) widest = std::max(widest, LineWidth(line));
    return widest;
}

float Text::PreferredHeight() const {
    Font* font = Font::Default();
    if (!font || text.empty()) return 0.0f;
    const auto metrics = font->Metrics(fontSize, fontStyle == FontStyle::Bold);
    const auto count = static_cast<float>(Lines(0.0f).size());
    return LineHeight() * (count - 1.0f) + metrics.ascent + metrics.descent;
}

void Text::Register(TypeRegistry& registry) {
    registry.RegisterEnum<TextAnchor>("engine::TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                                            {"UpperCenter", TextAnchor::UpperCenter},
                                                            {"UpperRight", TextAnchor::UpperRight},
                                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                                            {"MiddleRight", TextAnchor::MiddleRight},
                                                            {"LowerLeft", TextAnchor::LowerLeft},
                                                            {"LowerCenter", TextAnchor::LowerCenter},
                                                            {"LowerRight", TextAnchor::LowerRight}});
    registry.RegisterEnum<FontStyle>("engine::Text::FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    registry.RegisterEnum<WrapMode>("engine::Text::WrapMode", {{"Wrap", WrapMode::Wrap}, {"Overflow", WrapMode::Overflow}});
    // The cached mesh and its sources stay unregistered, since they are derived from these fields.
    registry.Register<Text>("engine::Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("fontStyle", &Text::fontStyle)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("lineSpacing", &Text::lineSpacing);
}

void Text::DescribeForDump(nlohmann::json& entry) const { entry["text"] = text; }

}  // namespace engine
