#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ComponentSlots.h"
#include "engine/core/EngineSystem.h"
#include "engine/ui/PointerSample.h"

struct ImDrawData;
struct ImFont;
struct ImFontAtlas;
struct ImFontGlyphRangesBuilder;
struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace engine {

class InputSystem;
class RenderDevice;
class RenderSystem;
class Texture;

// The immediate-mode GUI (Dear ImGui) of the debug panel and the toast. It owns one ImGui
// context with a font that has the Latin and box-drawing glyphs, plus any asked for with
// AddGlyphs, and the common Chinese ones once UseChineseGlyphs is called (thousands of glyphs:
// a run bakes them only when a window that needs them opens). Headless, it runs frames without a backend (the pointer comes
// from a pointer source) so tests can click its widgets; in a window, the SDL2 and OpenGL 3
// backends take the events and draw. GUI coordinates are display pixels, origin top left.
//
// A touch that begins on one of its windows (as last drawn) belongs to the GUI: the game and
// the UI do not see it.
//
// Each frame it calls OnGUI on every active GuiDrawer component. Attached to the renderer it
// does so as the renderer's last overlay and draws the result over the game and the UI with
// the OpenGL 3 backend (in a window or offscreen); otherwise it runs its frame when the frame
// is rendered and draws nothing.
class GuiSystem : public EngineSystem {
public:
    static constexpr int kOverlayOrder = 200;

    GuiSystem();
    ~GuiSystem() override;
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    // Runs and draws the GUI as one of the renderer's overlays from now on.
    void AttachRenderer(RenderSystem& render);
    // Takes the window's events through the SDL2 backend; false (and an error) when it fails to start.
    bool AttachWindow(SDL_Window* window, void* glContext);
    bool HasWindow() const { return windowed; }
    // Window events for the SDL2 backend; true when the GUI used it.
    bool ProcessEvent(const SDL_Event& event);

    // Headless display size in pixels (1080 x 1920 unless set) and where its pointer comes from.
    void SetDisplaySize(glm::vec2 pixels) { displaySize = pixels; }
    void SetPointerSource(std::function<PointerSample()> source) { pointerSource = std::move(source); }

    // Characters the font must hold besides the common ones; the atlas is rebuilt before the next frame.
    void AddGlyphs(std::string_view utf8);
    // Adds the common simplified Chinese glyphs to every font; baked before the next frame.
    void UseChineseGlyphs();
    bool HasGlyph(char32_t codepoint) const;
    ImFont* Font() const;
    // The font of a style: `pixels` high, emboldened when `bold`. A new style is baked before the
    // next frame; until then (and outside a frame) it is null and the default font serves.
    ImFont* StyleFont(float pixels, bool bold);
    // Whether a point of the screen (reference pixels, origin bottom left) is on a GUI window
    // of the last frame.
    bool CoversPoint(glm::vec2 referencePoint) const;
    // The size of a text drawn with SizedFont(text, fontSize) (the toast's layout).
    glm::vec2 MeasureText(const std::string& text, float fontSize);
    // A font baked at `pixels` with the glyphs of `text`, for large text the 18 px font would
    // blur scaled up. Baking a new size or glyph replaces the fonts given before; draw with
    // ImDrawList::AddText between PushTextureID(font->ContainerAtlas->TexID) and PopTextureID().
    ImFont* SizedFont(std::string_view text, float pixels);
    // An ImGui texture id that draws `texture` (image and draw-list calls); the GUI keeps the
    // texture alive from then on. Engine textures put UV (0, 0) at the bottom left, so an
    // upright picture spans uv (0, 1) to (1, 0).
    void* TextureId(const std::shared_ptr<Texture>& texture);
    // The size of the last frame's display in GUI pixels (the window's or the frame's).
    glm::vec2 DisplaySize() const;
    ImGuiContext* Context() const { return context; }

    void Render() override;
    void Shutdown() override;
    // The last frame's draw lists; null before the first frame.
    ImDrawData* DrawData() const;

private:
    void BuildFont();
    void FeedPointer();
    void RunFrame();
    void DrawWithOpenGl(RenderDevice& device);
    void BindEngineTextures(RenderDevice& device);
    void BakeSizedFonts();
    void CollectWindowRects();
    void WatchInput();
    glm::vec2 ReferenceToGui(glm::vec2 referencePoint) const;

    ImGuiContext* context = nullptr;
    bool windowed = false;
    bool glReady = false;   // the OpenGL 3 backend runs in the renderer's context
    bool glFailed = false;
    RenderSystem* render = nullptr;
    int overlayId = 0;
    int eventListener = 0;
    bool fontDirty = true;
    bool frameRendered = false;
    std::string extraGlyphs;
    std::vector<std::uint16_t> glyphRanges;
    bool chineseGlyphs = false;
    struct Style {
        float pixels;
        bool bold;
        ImFont* font;
    };
    std::vector<Style> styles;
    std::vector<glm::vec4> windowRects;  // (min x, min y, max x, max y) in GUI pixels
    InputSystem* watchedInput = nullptr;
    int captureId = 0;
    glm::vec2 displaySize{1080.0f, 1920.0f};
    std::function<PointerSample()> pointerSource;
    ComponentSlots drawers;
    std::unordered_map<void*, std::shared_ptr<Texture>> textures;
    std::vector<std::shared_ptr<Texture>> retiredTextures;  // drawn with until the frame is drawn
    std::unique_ptr<ImFontAtlas> sizedAtlas;
    std::unique_ptr<ImFontGlyphRangesBuilder> sizedGlyphs;
    std::vector<std::uint16_t> sizedRanges;
    std::vector<float> sizedPixels;  // one font each, in the atlas's order
    std::shared_ptr<Texture> sizedTexture;
    std::string lastSizedText;
    float lastSizedPixels = 0.0f;
    ImFont* lastSizedFont = nullptr;
};

}  // namespace engine
