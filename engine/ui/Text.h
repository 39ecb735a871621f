#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A UTF-8 string drawn in its rectangle with the UI font: a size in reference pixels, a colour,
// an alignment, normal or bold. Lines break at "\n" and, when wrapping, where a line would pass
// the rectangle's width (between words, or between any two Chinese characters).
class Text : public Graphic, public ILayoutElement {
public:
    enum class FontStyle { Normal = 0, Bold = 1 };
    enum class WrapMode { Wrap = 0, Overflow = 1 };

    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    FontStyle GetFontStyle() const { return fontStyle; }
    void SetFontStyle(FontStyle value) { fontStyle = value; }
    WrapMode HorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(WrapMode value) { horizontalOverflow = value; }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { lineSpacing = value; }

    // The lines as they would be drawn in a width (no limit when not wrapping).
    std::vector<std::u32string> Lines(float maxWidth) const;
    float LineWidth(const std::u32string& line) const;

    void PopulateMesh(UiMesh& mesh) const override;
    UiTextureRef MainTexture() const override;
    // The size of the text unwrapped.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void DescribeForDump(nlohmann::json& entry) const override;

    static void Register(TypeRegistry& registry);

private:
    float LineHeight() const;

    // Everything but the string that the glyph quads follow from.
    struct MeshSource {
        int fontSize;
        TextAnchor alignment;
        FontStyle fontStyle;
        WrapMode horizontalOverflow;
        float lineSpacing;
        glm::vec4 color;
        Rect rect;
        std::uint64_t atlasGeneration;
        bool operator==(const MeshSource&) const = default;
    };
    void BuildMesh(UiMesh& mesh, const Rect& rect) const;

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    WrapMode horizontalOverflow = WrapMode::Wrap;
    float lineSpacing = 1.0f;

    // Breaking lines and placing glyphs is the costly part of drawing a text, and most texts
    // are the same frame after frame: the last mesh is kept with what it was built from.
    mutable std::optional<MeshSource> builtFrom;
    mutable std::string builtText;
    mutable UiMesh built;
};

}  // namespace engine
