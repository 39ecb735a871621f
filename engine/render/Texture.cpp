#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

#include <stb/stb_image.h>

#include "engine/assets/AssetFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
// Loaded files stay shared while someone holds them; nothing is kept alive by the cache.
std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
}  // namespace

Texture::Texture(int w, int h, bool target)
    : width(std::max(1, w)), height(std::max(1, h)), renderTarget(target), id(nextId++) {
    if (!renderTarget) pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::shared_ptr<Texture> Texture::Create(int w, int h, const std::uint8_t* rgba) {
    std::shared_ptr<Texture> t(new Texture(w, h, false));
    if (rgba && w > 0 && h > 0) std::memcpy(t->pixels.data(), rgba, t->pixels.size());
    return t;
}

std::shared_ptr<Texture> Texture::Create(int w, int h, std::vector<std::uint8_t>&& rgba) {
    std::shared_ptr<Texture> t(new Texture(w, h, /*target=*/true));  // a target's pixels are not filled
    t->renderTarget = false;
    const std::size_t bytes = static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4;
    if (rgba.size() == bytes) t->pixels = std::move(rgba);
    else t->pixels.assign(bytes, 0);
    return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int w, int h) {
    return std::shared_ptr<Texture>(new Texture(w, h, true));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* why) {
    const std::string file = AssetFile(path).string();
    if (auto it = loaded.find(file); it != loaded.end())
        if (auto alive = it->second.lock()) return alive;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const std::string reason = "cannot load " + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        if (why) *why = reason;
        else Log::Error("[Texture] " + reason);
        return nullptr;
    }
    auto t = Create(w, h, data);
    stbi_image_free(data);
    t->SetName(std::filesystem::path(path).stem().string());
    t->path = path;
    loaded[file] = t;
    return t;
}

void Texture::SetPixels(int x, int y, int w, int h, const std::uint8_t* rgba) {
    if (renderTarget || !rgba) return;
    // Clip to the texture; the source keeps its own row length.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* src = rgba + (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x0 - x)) * 4;
        std::uint8_t* dst = pixels.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0) * 4);
    }
    if (dirty.width == 0) {
        dirty = {x0, y0, x1 - x0, y1 - y0};
    } else {
        const int dx1 = std::max(dirty.x + dirty.width, x1), dy1 = std::max(dirty.y + dirty.height, y1);
        dirty.x = std::min(dirty.x, x0);
        dirty.y = std::min(dirty.y, y0);
        dirty.width = dx1 - dirty.x;
        dirty.height = dy1 - dirty.y;
    }
    ++revision;
}

void Texture::MarkUploaded() const {
    dirtySince = revision;
    dirty = {};
}

}  // namespace engine
