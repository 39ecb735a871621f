/*
 * Turns the scene into device calls once a frame: a pass for each enabled camera, then the
 * overlays, then a screenshot if one was asked for, then EndFrame. For each camera the active
 * renderers fill one shared draw list, which is sorted and replayed to the device. A screenshot
 * request waits in pendingScreenshot until the next Render, and Shutdown logs one that never got
 * its frame. Current returns the system last constructed or last rendered, until that one is
 * destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
RenderSystem* current = nullptr;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> dev) : device(std::move(dev)) { current = this; }

RenderSystem::~RenderSystem() {
    // A newer system may have taken over the pointer; destroying an older one must leave it in
    // place.
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() { return current; }

int RenderSystem::AddOverlay(int order, Overlay draw) {
    const int id = nextOverlayId++;
    OverlayEntry entry{id, order, std::move(draw)};
    // upper_bound lands after entries of equal order, which keeps them in the order added: a new 5
    // among 0, 5, 10 goes in just before the 10.
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order, [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays.insert(at, std::move(entry));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::RequestScreenshot(std::filesystem::path file) {
    if (!device->DrawsPixels()) {
        Log::Error("[Screenshot] " + file.string() + " not written: this run has no renderer that draws pixels");
        return;
    }
    // A second request before the next frame replaces the first.
    pendingScreenshot = std::move(file);
}

void RenderSystem::Render() {
    current = this;
    device->BeginFrame();

    std::vector<Camera*> cameras;
    if (device->TakesDraws())
        for (Camera* c : Camera::AllCameras())
            if (c->IsActiveAndEnabled()) cameras.push_back(c);
    // Cameras that feed a texture go first so the screen can show what they saw this frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Depth only decides between cameras of the same kind: one with a target at depth 10 still
        // draws before a screen camera at depth 0.
        const bool ta = a->TargetTexture() != nullptr, tb = b->TargetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->Depth() < b->Depth();
    });
    for (Camera* c : cameras) RenderCamera(*c);

    // Overlays may add or remove overlays while drawing; walk a copy.
    const auto snapshot = overlays;
    for (const auto& o : snapshot) o.draw(*device);

    if (pendingScreenshot) {
        PixelImage image;
        if (device->ReadScreen(image)) {
            if (image.WritePng(*pendingScreenshot)) {
                ++screenshotsWritten;
                Log::Info("[Screenshot] wrote " + pendingScreenshot->string());
            }
        } else {
            Log::Error("[Screenshot] cannot read the frame back for " + pendingScreenshot->string());
        }
        // Dropped after a failure too, so a path that cannot be written is not tried and logged
        // again every frame.
        pendingScreenshot.reset();
    }
    device->EndFrame();
    ++frames;
}

void RenderSystem::RenderCamera(Camera& camera) {
    PassDesc pass;
    pass.target = camera.TargetTexture().get();
    pass.rect = camera.Rect();
    const CameraClearFlags flags = camera.ClearFlags();
    // Depth keeps the colour and clears only the depth; Nothing keeps both.
    if (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox) pass.clearColor = camera.BackgroundColor();
    pass.clearDepth = flags != CameraClearFlags::Nothing;
    device->BeginPass(pass);

    CameraView view;
    view.view = camera.WorldToCameraMatrix();
    view.viewProjection = camera.ProjectionMatrix() * view.view;
    view.position = camera.GetTransform().Position();
    view.forward = camera.GetTransform().Forward();
    view.orthographic = camera.Orthographic();

    drawList.Clear();
    const int mask = camera.CullingMask();
    for (Renderer* r : Renderer::ActiveRenderers()) {
        const int layer = r->GetGameObject().Layer();
        // The mask has one bit a layer, so layer 3 is drawn when mask & 8 is set. Layers outside 0
        // to 31 have no bit and are skipped before the shift.
        if (layer < 0 || layer > 31 || !(mask & (1 << layer))) continue;
        r->Collect(drawList, view);
    }
    drawList.Sort();
    drawList.DeferHiddenBackdrops(view.viewProjection);
    const auto& vertices = drawList.Vertices();
    for (const auto& item : drawList.Items()) {
        if (item.mesh) {
            device->DrawMesh(*item.mesh, item.submesh, item.model, view.viewProjection, item.params);
        } else if (item.vertexCount > 0) {
            device->DrawTriangles(std::span<const Vertex>(vertices.data() + item.firstVertex, item.vertexCount),
                                  item.params.texture, view.viewProjection, item.params.blend, true);
        }
    }
}

void RenderSystem::Shutdown() {
    if (pendingScreenshot) {
        Log::Error("[Screenshot] " + pendingScreenshot->string() + " not written: the run ended before a frame was rendered");
        pendingScreenshot.reset();
    }
}

}  // namespace engine
