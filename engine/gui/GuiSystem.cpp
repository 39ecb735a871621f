#include "engine/gui/GuiSystem.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Scene.h"
#include "engine/gui/GuiDrawer.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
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
    ImGuiContext* saved;
};
}  // namespace

GuiSystem::GuiSystem() {
    IMGUI_CHECKVERSION();
    ImGuiContext* saved = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the executable
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(saved);
    // Headless, the GUI's mouse is the frame's first touch unless set otherwise.
    pointerSource = &PointerSample::FromFirstTouch;
}

GuiSystem::~GuiSystem() { Shutdown(); }

void GuiSystem::Shutdown() {
    if (render) render->RemoveOverlay(overlayId);
    render = nullptr;
    if (eventListener) WindowEvents::RemoveListener(eventListener);
    eventListener = 0;
    if (!context) return;
    {
        ContextScope scope(context);
        if (glReady) ImGui_ImplOpenGL3_Shutdown();
        if (windowed) ImGui_ImplSDL2_Shutdown();
        glReady = windowed = false;
    }
    ImGui::DestroyContext(context);
    context = nullptr;
}

void GuiSystem::AttachRenderer(RenderSystem& system) {
    if (render) render->RemoveOverlay(overlayId);
    render = &system;
    overlayId = render->AddOverlay(kOverlayOrder, [this](RenderDevice& device) {
        if (!windowed) {
            const glm::ivec2 size = device.DrawableSize();
            if (size.x > 0 && size.y > 0) displaySize = glm::vec2(size);
        }
        RunFrame();
        if (device.DrawsPixels()) {
            DrawWithOpenGl();
            device.InvalidateState();
        }
    });
}

bool GuiSystem::AttachWindow(SDL_Window* window, void* glContext) {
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

void GuiSystem::DrawWithOpenGl() {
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
        ImGui_ImplOpenGL3_NewFrame();  // makes the font texture
    }
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool GuiSystem::ProcessEvent(const SDL_Event& event) {
    if (!context || !windowed) return false;
    ContextScope scope(context);
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

void GuiSystem::AddGlyphs(std::string_view utf8) {
    extraGlyphs.append(utf8);
    fontDirty = true;
}

void GuiSystem::BuildFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    static const ImWchar kBoxDrawing[] = {0x2500, 0x257F, 0x3000, 0x303F, 0xFF00, 0xFFEF, 0};
    builder.AddRanges(kBoxDrawing);
    if (!extraGlyphs.empty()) builder.AddText(extraGlyphs.c_str());
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    // The atlas keeps a pointer to the ranges: they live as long as this system.
    glyphRanges.assign(built.begin(), built.end());
    ImFontConfig config;
    config.OversampleH = 1;  // thousands of Chinese glyphs: keep the atlas small
    config.OversampleV = 1;
    config.FontNo = 0;
    if (!io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels, &config, glyphRanges.data())) {
        Log::Error(std::string("[GUI] cannot open ") + kFontFile + "; the GUI falls back to its built-in font");
        io.Fonts->AddFontDefault();
    }
    io.Fonts->Build();
    if (glReady) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    fontDirty = false;
}

bool GuiSystem::HasGlyph(char32_t codepoint) const {
    if (!context) return false;
    ContextScope scope(context);
    if (fontDirty) const_cast<GuiSystem*>(this)->BuildFont();
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    return font && codepoint <= 0xFFFF && font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

ImFont* GuiSystem::Font() const {
    if (!context) return nullptr;
    ContextScope scope(context);
    auto& fonts = ImGui::GetIO().Fonts->Fonts;
    return fonts.empty() ? nullptr : fonts[0];
}

glm::vec2 GuiSystem::MeasureText(const std::string& text, float fontSize) const {
    if (!context) return glm::vec2(0.0f);
    ContextScope scope(context);
    if (fontDirty) const_cast<GuiSystem*>(this)->BuildFont();
    auto& fonts = ImGui::GetIO().Fonts->Fonts;
    if (fonts.empty()) return glm::vec2(0.0f);
    const ImVec2 size = fonts[0]->CalcTextSizeA(fontSize, 1e9f, 0.0f, text.data(), text.data() + text.size());
    return {size.x, size.y};
}

void GuiSystem::FeedPointer() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(displaySize.x, displaySize.y);
    if (!pointerSource) return;
    const PointerSample sample = pointerSource();
    // Touches come in reference pixels with y up; the GUI counts display pixels from the top.
    const glm::vec2 scale = displaySize / Canvas::ScreenSize();
    if (sample.phase != PointerPhase::None)
        io.MousePos = ImVec2(sample.position.x * scale.x, displaySize.y - sample.position.y * scale.y);
    io.MouseDown[0] = sample.phase == PointerPhase::Began || sample.phase == PointerPhase::Moved ||
                      sample.phase == PointerPhase::Stationary;
}

void GuiSystem::Render() {
    if (!render) RunFrame();
}

void GuiSystem::RunFrame() {
    if (!context) return;
    ContextScope scope(context);
    if (fontDirty) BuildFont();
    ImGuiIO& io = ImGui::GetIO();
    const float dt = Time::UnscaledDeltaTime();
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    if (glReady) ImGui_ImplOpenGL3_NewFrame();
    if (windowed) ImGui_ImplSDL2_NewFrame();
    else FeedPointer();
    ImGui::NewFrame();
    if (Scene* scene = Scene::Active()) {
        const auto& slots = drawers.Of(*scene, [](Component& c) { return dynamic_cast<GuiDrawer*>(&c) != nullptr; });
        const auto& all = scene->AllComponents();
        const std::size_t count = all.size();
        for (std::size_t i : slots) {
            if (i >= count || i >= all.size()) break;
            Component* c = all[i];
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (auto* drawer = dynamic_cast<GuiDrawer*>(c)) drawer->OnGUI();
        }
    }
    ImGui::Render();
    frameRendered = true;
}

ImDrawData* GuiSystem::DrawData() const {
    if (!context || !frameRendered) return nullptr;
    ContextScope scope(context);
    return ImGui::GetDrawData();
}

}  // namespace engine
