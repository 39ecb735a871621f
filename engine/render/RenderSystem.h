#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;

// Draws the scene once a frame (the Render phase): every enabled camera in depth order, those
// with a target texture first, then the screen-space overlays (UI canvases, the debug GUI) in
// their order, then presents. Screenshots are taken of the frame as it stands after the overlays.
class RenderSystem : public EngineSystem {
public:
    using Overlay = std::function<void(RenderDevice&)>;

    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem() override;

    // The render system of the running application, or null.
    static RenderSystem* Current();

    RenderDevice& Device() { return *device; }

    // Overlays with a lower order draw first; equal orders in the order they were added.
    int AddOverlay(int order, Overlay draw);
    void RemoveOverlay(int id);

    // Writes a PNG of the next rendered frame. Needs a device that draws pixels; with the null
    // device it logs an error.
    void RequestScreenshot(std::filesystem::path file);
    bool ScreenshotPending() const { return pendingScreenshot.has_value(); }
    // Frames rendered so far, and screenshots written.
    std::uint64_t FramesRendered() const { return frames; }
    int ScreenshotsWritten() const { return screenshotsWritten; }

    void Render() override;
    void Shutdown() override;

private:
    void RenderCamera(Camera& camera);

    std::unique_ptr<RenderDevice> device;
    DrawList drawList;
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays;
    int nextOverlayId = 1;
    std::optional<std::filesystem::path> pendingScreenshot;
    std::uint64_t frames = 0;
    int screenshotsWritten = 0;
};

}  // namespace engine
