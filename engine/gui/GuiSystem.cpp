/*
 * Runs ImGui frames for the scene's GUI drawers and gets them on screen. With a renderer attached,
 * an overlay callback runs the frame and then draws it through OpenGL; without one, Render runs
 * the frame alone. Input comes from SDL events once a window is attached, otherwise from a pointer
 * source polled each frame. Fonts are baked late, into two atlases: ImGui's own for the GUI and
 * its styles, and a separate one for sized text, held in an engine texture. Private helpers such
 * as BuildFont and FeedPointer expect the caller to have made this system's ImGui context current.
 */
#include "engine/gui/GuiSystem.h"

#include <algorithm>
#include <cstdint>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include "engine/core/Scene.h"
#include "engine/gui/GuiDrawer.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowEvents.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr float kFontPixels = 18.0f;

// The context is global to ImGui; make ours current for the length of a call.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : saved(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(context); }
    ~ContextScope() { ImGui::SetCurrentContext(saved); }

private:
    // What was current before, possibly null or this very context, so scopes can nest.
    ImGuiContext* saved;
};
}  // namespace

GuiSystem::GuiSystem() {
    IMGUI_CHECKVERSION();
    // CreateContext leaves an already current context in place, so the switch to the new one and
    // the way back are both explicit.
    ImGuiContext* saved = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the executable
    io.LogFilename = nullptr;
    // Tools windows move by their title strip only, so a drag on a field or a gap does nothing.
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(saved);
    // Headless, the GUI's mouse is the frame's first touch unless set otherwise.
    pointerSource = &PointerSample::FromRawFirstTouch;
}

GuiSystem::~GuiSystem() { Shutdown(); }

// May run twice, as the destructor follows an explicit call: each handle is cleared once released.
// The callbacks capture this object, so they are removed first.
void GuiSystem::Shutdown() {
    if (render) render->RemoveOverlay(overlayId);
    render = nullptr;
    if (eventListener) WindowEvents::RemoveListener(eventListener);
    eventListener = 0;
    // The pointer is followed only while that input system is still the current one; one that has
    // been replaced may no longer exist.
    if (watchedInput && InputSystem::Current() == watchedInput) watchedInput->RemoveCapture(captureId);
    watchedInput = nullptr;
    windowRects.clear();
    if (!context) return;
    {
        // The backends keep their state in the ImGui context, so they shut down while it is
        // current and before it is destroyed.
        ContextScope scope(context);
        if (glReady) ImGui_ImplOpenGL3_Shutdown();
        if (windowed) ImGui_ImplSDL2_Shutdown();
        glReady = windowed = false;
    }
    ImGui::DestroyContext(context);
    context = nullptr;
}

void GuiSystem::AttachRenderer(RenderSystem& system) {
    // Attaching again moves the overlay to the new renderer, so the old one no longer runs GUI
    // frames.
    if (render) render->RemoveOverlay(overlayId);
    render = &system;
    overlayId = render->AddOverlay(kOverlayOrder, [this](RenderDevice& device) {
        // Without a window the GUI takes the size of the device's target; an empty target leaves
        // the last size standing.
        if (!windowed) {
            const glm::ivec2 size = device.DrawableSize();
            if (size.x > 0 && size.y > 0) displaySize = glm::vec2(size);
        }
        RunFrame();
        if (device.DrawsPixels()) {
            DrawWithOpenGl(device);
            device.InvalidateState();
        }
        retiredTextures.clear();  // this frame, the last that could draw with them, is drawn
    });
}

bool GuiSystem::AttachWindow(SDL_Window* window, void* glContext) {
    // A repeated call returns true and adds no second listener; after Shutdown the answer is
    // false.
    if (!context || windowed) return windowed;
    ContextScope scope(context);
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        Log::Error("[GUI] the SDL2 backend did not start");
        return false;
    }
    windowed = true;
    // The GUI sees the window's events; like the usual engines' GUI, it keeps none from the game.
    eventListener = WindowEvents::AddListener([this](const SDL_Event& e) {
        ProcessEvent(e);
        return false;
    });
    return true;
}

void GuiSystem::DrawWithOpenGl(RenderDevice& device) {
    // glFailed makes a failed start final, so the error is logged once and not on every frame.
    if (!context || glFailed || !frameRendered) return;
    ContextScope scope(context);
    if (!glReady) {
        // The renderer's context is current inside its overlays.
        if (!ImGui_ImplOpenGL3_Init("#version 330")) {
            glFailed = true;
            Log::Error("[GUI] the OpenGL 3 backend did not start; the GUI is not drawn");
            return;
        }
        glReady = true;
        // RunFrame skips this call until glReady is set, and this frame has already run, so the
        // backend catches up here before its first draw.
        ImGui_ImplOpenGL3_NewFrame();  // makes the font texture
    }
    BindEngineTextures(device);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Draw commands carry the address of an engine Texture as their id, and it is swapped for the
// OpenGL name just before drawing. Ids that are not in the map, such as that of ImGui's own font
// texture, pass through unchanged.
void GuiSystem::BindEngineTextures(RenderDevice& device) {
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || textures.empty()) return;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        for (ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
            auto it = cmd.UserCallback ? textures.end() : textures.find(cmd.TextureId);
            if (it == textures.end()) continue;
            // The backend binds the id as the OpenGL name; one the device cannot give is not drawn.
            const unsigned name = device.NativeTexture(*it->second);
            if (name == 0) cmd.ElemCount = 0;
            cmd.TextureId = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name));
        }
    }
}

void* GuiSystem::TextureId(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    void* id = texture.get();
    // The map shares ownership, so the address cannot pass to another texture while it serves as
    // an id. A texture that is already registered keeps its entry.
    textures.emplace(id, texture);
    return id;
}

glm::vec2 GuiSystem::DisplaySize() const {
    if (context) {
        ContextScope scope(context);
        // ImGui's size starts out negative and is set by the first frame; until then the stored
        // size answers.
        const ImVec2 size = ImGui::GetIO().DisplaySize;
        if (size.x > 0.0f && size.y > 0.0f) return {size.x, size.y};
    }
    return displaySize;
}

// Finds or bakes a font of exactly this pixel size that covers the text. Sizes and glyphs only
// accumulate, so repeated text soon needs no bake. A bake replaces the whole atlas, so a returned
// font is good only until the next call that meets a new size or glyph.
ImFont* GuiSystem::SizedFont(std::string_view text, float pixels) {
    // The negated test also turns away NaN, which std::find would never match, so that each call
    // would add another size and bake again.
    if (!(pixels > 0.0f)) return nullptr;
    if (lastSizedFont && pixels == lastSizedPixels && text == lastSizedText) return lastSizedFont;
    if (!sizedGlyphs) {
        sizedGlyphs = std::make_unique<ImFontGlyphRangesBuilder>();
        sizedGlyphs->AddText(" ?");
    }
    bool bake = !sizedAtlas;
    ImFontGlyphRangesBuilder wanted;
    wanted.AddText(text.data(), text.data() + text.size());
    // The used characters are a bit set, compared a word at a time: with 0101 wanted and 0001
    // known, 0100 is left over, so it is added and the atlas is baked again.
    for (int i = 0; i < wanted.UsedChars.Size; ++i) {
        if ((wanted.UsedChars[i] & ~sizedGlyphs->UsedChars[i]) == 0) continue;
        sizedGlyphs->UsedChars[i] |= wanted.UsedChars[i];
        bake = true;
    }
    auto size = std::find(sizedPixels.begin(), sizedPixels.end(), pixels);
    if (size == sizedPixels.end()) {
        sizedPixels.push_back(pixels);
        size = sizedPixels.end() - 1;
        bake = true;
    }
    // BakeSizedFonts adds one font per entry of sizedPixels, in order, so this index also finds
    // the font in the atlas.
    const auto index = static_cast<int>(size - sizedPixels.begin());
    if (bake) BakeSizedFonts();
    if (index >= sizedAtlas->Fonts.Size) return nullptr;
    lastSizedText.assign(text);
    lastSizedPixels = pixels;
    lastSizedFont = sizedAtlas->Fonts[index];
    return lastSizedFont;
}

void GuiSystem::BakeSizedFonts() {
    sizedAtlas = std::make_unique<ImFontAtlas>();
    ImVector<ImWchar> built;
    sizedGlyphs->BuildRanges(&built);
    sizedRanges.assign(built.begin(), built.end());  // the atlas keeps a pointer to them
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    bool fileMissing = false;
    for (float pixels : sizedPixels) {
        // After one failed open the remaining sizes go straight to the built-in font. Each size
        // still adds exactly one font, which keeps the indices in step with sizedPixels.
        if (!fileMissing && sizedAtlas->AddFontFromFileTTF(kFontFile, pixels, &config, sizedRanges.data())) continue;
        fileMissing = true;
        ImFontConfig fallback;
        fallback.SizePixels = pixels;
        sizedAtlas->AddFontDefault(&fallback);
    }
    if (fileMissing) Log::Error(std::string("[GUI] cannot open ") + kFontFile + "; large text uses the built-in font");
    unsigned char* rgba = nullptr;
    int width = 0, height = 0;
    sizedAtlas->GetTexDataAsRGBA32(&rgba, &width, &height);
    // Rows go in bottom first: the renderer turns them over on upload, which leaves the atlas's
    // top row at ImGui's v = 0.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    // With a height of 3, source row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba + static_cast<std::size_t>(y) * row, row,
                    flipped.data() + static_cast<std::size_t>(height - 1 - y) * row);
    if (sizedTexture) {
        textures.erase(sizedTexture.get());
        retiredTextures.push_back(std::move(sizedTexture));
    }
    sizedTexture = Texture::Create(width, height, flipped.data());
    sizedTexture->SetName("GuiSizedFonts");
    sizedAtlas->SetTexID(TextureId(sizedTexture));
    // It pointed into the atlas that was replaced above.
    lastSizedFont = nullptr;
}

bool GuiSystem::ProcessEvent(const SDL_Event& event) {
    if (!context || !windowed) return false;
    ContextScope scope(context);
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

void GuiSystem::AddGlyphs(std::string_view utf8) {
    extraGlyphs.append(utf8);
    // The bake waits for the next frame that runs or for HasGlyph, so many additions cost one
    // bake.
    fontDirty = true;
}

void GuiSystem::UseChineseGlyphs() {
    if (chineseGlyphs) return;
    chineseGlyphs = true;
    fontDirty = true;
}

// The first request for a size and weight only registers it and returns null; its font exists
// after the next bake. A known style also returns null while a bake is pending, because BuildFont
// is about to discard its old font. Callers must therefore cope with null and ask again on a later
// frame.
ImFont* GuiSystem::StyleFont(float pixels, bool bold) {
    if (!(pixels > 0.0f)) return nullptr;
    for (const Style& style : styles)
        if (style.pixels == pixels && style.bold == bold) return fontDirty ? nullptr : style.font;
    styles.push_back({pixels, bold, nullptr});
    fontDirty = true;
    return nullptr;
}

// Rebuilds every font in ImGui's own atlas, which invalidates the ImFont pointers handed out
// before. RunFrame calls it ahead of NewFrame, since ImGui locks the atlas during a frame.
void GuiSystem::BuildFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    // FreeType, unlike ImGui's own baker, can embolden a face that has no bold cut.
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    // Inclusive pairs ended by 0. Besides box drawing they take in CJK punctuation and the
    // full-width forms.
    static const ImWchar kBoxDrawing[] = {0x2500, 0x257F, 0x3000, 0x303F, 0xFF00, 0xFFEF, 0};
    builder.AddRanges(kBoxDrawing);
    if (chineseGlyphs) builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    if (!extraGlyphs.empty()) builder.AddText(extraGlyphs.c_str());
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    // The atlas keeps a pointer to the ranges: they live as long as this system.
    glyphRanges.assign(built.begin(), built.end());
    bool fileMissing = false;
    // The first failed open sends this font and those after it to the built-in one, and leaves a
    // single error to log.
    auto add = [&](float pixels, bool bold) {
        ImFontConfig config;
        config.FontNo = 0;
        config.FontBuilderFlags = bold ? ImGuiFreeTypeBuilderFlags_Bold : 0;
        if (!fileMissing) {
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(kFontFile, pixels, &config, glyphRanges.data())) return font;
            fileMissing = true;
        }
        ImFontConfig fallback;
        fallback.SizePixels = pixels;
        return io.Fonts->AddFontDefault(&fallback);
    };
    // The plain font must go in first: Font and HasGlyph read entry 0, and ImGui takes it as the
    // default.
    add(kFontPixels, false);
    for (Style& style : styles) style.font = add(style.pixels, style.bold);
    if (fileMissing) Log::Error(std::string("[GUI] cannot open ") + kFontFile + "; the GUI falls back to its built-in font");
    io.Fonts->Build();
    // A font texture already on the GPU shows the old atlas and has to be replaced. Before glReady
    // there is none, and the backend's first NewFrame makes it.
    if (glReady) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    fontDirty = false;
}

glm::vec2 GuiSystem::ReferenceToGui(glm::vec2 p) const {
    if (!windowed) {
        // Reference y counts up and GUI y counts down. With a 960x540 display and a 1920x1080
        // reference screen, the scale is 0.5 and (100, 980) becomes (50, 50).
        const glm::vec2 scale = displaySize / Canvas::ScreenSize();
        return {p.x * scale.x, displaySize.y - p.y * scale.y};
    }
    // The window shows the reference screen fitted inside it.
    const glm::vec2 size = DisplaySize();
    const PixelRect fit = Screen::FitReference(glm::ivec2(size));
    // The offset of the fitted area is added while y still counts up, and the flip comes last,
    // over the full window height.
    const float x = static_cast<float>(fit.x) + p.x / static_cast<float>(Screen::Width()) * static_cast<float>(fit.width);
    const float y = static_cast<float>(fit.y) + p.y / static_cast<float>(Screen::Height()) * static_cast<float>(fit.height);
    return {x, size.y - y};
}

// Tests the window rectangles of the last frame that ran, so a window opened since then does not
// count yet. Right and bottom edges are outside, so two windows that touch do not both claim a
// point.
bool GuiSystem::CoversPoint(glm::vec2 referencePoint) const {
    if (windowRects.empty()) return false;
    const glm::vec2 p = ReferenceToGui(referencePoint);
    for (const glm::vec4& r : windowRects)
        if (p.x >= r.x && p.y >= r.y && p.x < r.z && p.y < r.w) return true;
    return false;
}

void GuiSystem::CollectWindowRects() {
    windowRects.clear();
    // Windows without input and tooltips let touches through to the game. Child windows need no
    // entry, being clipped to the parent that is listed.
    constexpr ImGuiWindowFlags kPassThrough = ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip;
    for (ImGuiWindow* window : GImGui->Windows) {
        // The fallback window is the implicit one ImGui opens in each frame, even when nobody
        // draws into it.
        if (!window->Active || window->Hidden || window->IsFallbackWindow || (window->Flags & kPassThrough)) continue;
        const ImRect r = window->Rect();
        windowRects.emplace_back(r.Min.x, r.Min.y, r.Max.x, r.Max.y);
    }
}

void GuiSystem::WatchInput() {
    InputSystem* input = InputSystem::Current();
    // Runs with each GUI frame, but registers the capture only when the current input system is a
    // different object from the last one seen.
    if (input == watchedInput) return;
    watchedInput = input;
    if (input) captureId = input->AddCapture([this](glm::vec2 p) { return CoversPoint(p); });
}

bool GuiSystem::HasGlyph(char32_t codepoint) const {
    if (!context) return false;
    ContextScope scope(context);
    // A pending bake is done first, or the answer would come from the old set of glyphs; that is
    // why a const method has to cast.
    if (fontDirty) const_cast<GuiSystem*>(this)->BuildFont();
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    // The limit comes before the cast, which would wrap where ImWchar has 16 bits: 0x1F600 would
    // be looked up as 0xF600.
    return font && codepoint <= 0xFFFF && font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

ImFont* GuiSystem::Font() const {
    if (!context) return nullptr;
    ContextScope scope(context);
    auto& fonts = ImGui::GetIO().Fonts->Fonts;
    return fonts.empty() ? nullptr : fonts[0];
}

glm::vec2 GuiSystem::MeasureText(const std::string& text, float fontSize) {
    ImFont* font = SizedFont(text, fontSize);
    if (!font) return glm::vec2(0.0f);
    // The width limit is too large to cut the text and a wrap width of 0 turns wrapping off, so
    // only line breaks in the text start new lines.
    const ImVec2 size = font->CalcTextSizeA(fontSize, 1e9f, 0.0f, text.data(), text.data() + text.size());
    return {size.x, size.y};
}

void GuiSystem::FeedPointer() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(displaySize.x, displaySize.y);
    if (!pointerSource) return;
    const PointerSample sample = pointerSource();
    // Touches come in reference pixels with y up; the GUI counts display pixels from the top.
    const glm::vec2 scale = displaySize / Canvas::ScreenSize();
    // Without a touch the mouse stays where it last was, so a button let go by a vanished touch is
    // released at that spot.
    if (sample.phase != PointerPhase::None)
        io.MousePos = ImVec2(sample.position.x * scale.x, displaySize.y - sample.position.y * scale.y);
    io.MouseDown[0] =
        sample.phase == PointerPhase::Began || sample.phase == PointerPhase::Moved || sample.phase == PointerPhase::Stationary;
}

void GuiSystem::Render() {
    // With a renderer attached its overlay already runs the frame, and a second run would call
    // OnGUI twice.
    if (render) return;
    RunFrame();
    retiredTextures.clear();
}

void GuiSystem::RunFrame() {
    if (!context) return;
    std::vector<Component*> active;
    if (Scene* scene = Scene::Active()) {
        const auto& slots = drawers.Of(*scene, [](Component& c) { return dynamic_cast<GuiDrawer*>(&c) != nullptr; });
        const auto& all = scene->AllComponents();
        for (std::size_t i : slots) {
            if (i >= all.size()) break;
            Component* c = all[i];
            if (c && c->IsActiveAndEnabled() && dynamic_cast<GuiDrawer*>(c)->WantsGui()) active.push_back(c);
        }
    }
    // Thousands of Chinese glyphs take longer to bake than a frame: a run whose GUI never shows
    // (most headless runs, every start-up) never bakes them.
    if (active.empty() && !frameRendered) return;
    WatchInput();
    ContextScope scope(context);
    if (fontDirty) BuildFont();
    ImGuiIO& io = ImGui::GetIO();
    const float dt = Time::UnscaledDeltaTime();
    // ImGui requires a positive time step, so a clock that stands still counts as a sixtieth of a
    // second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    // The backends, or FeedPointer, go before ImGui::NewFrame, which reads the display size and
    // mouse state they set.
    if (glReady) ImGui_ImplOpenGL3_NewFrame();
    if (windowed) ImGui_ImplSDL2_NewFrame();
    else FeedPointer();
    ImGui::NewFrame();
    // A drawer may switch another off while drawing.
    for (Component* c : active)
        if (c->IsActiveAndEnabled()) dynamic_cast<GuiDrawer*>(c)->OnGUI();
    ImGui::Render();
    // Taken after Render, when the positions and sizes of this frame's windows are final.
    CollectWindowRects();
    // From here on frames run even with no active drawer. The empty frame replaces the last one;
    // otherwise its draw data and window rectangles would linger.
    frameRendered = true;
}

ImDrawData* GuiSystem::DrawData() const {
    if (!context || !frameRendered) return nullptr;
    ContextScope scope(context);
    // The data belongs to the context and holds until the next GUI frame begins.
    return ImGui::GetDrawData();
}

}  // namespace engine
