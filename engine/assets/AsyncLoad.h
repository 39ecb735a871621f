#pragma once
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

// One asset being loaded in the background. The file is read and parsed on a worker thread;
// the asset is made on the main thread, at the start of a frame (Resources::Update).
class AsyncLoad {
public:
    AsyncLoad(std::string assetPath, const std::type_info& assetType) : path(std::move(assetPath)), type(&assetType) {}

    const std::string& Path() const { return path; }
    bool IsDone() const { return done; }
    // 0 until done, then 1: the parse is one step, and the main-thread part finishes in a frame.
    float Progress() const { return progress; }
    // Null when the load failed (the error has been logged).
    const std::shared_ptr<void>& Asset() const { return asset; }

private:
    friend class Resources;
    std::string path;
    const std::type_info* type;
    bool done = false;
    float progress = 0.0f;
    std::shared_ptr<void> asset;
};

}  // namespace engine
