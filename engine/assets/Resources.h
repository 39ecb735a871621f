#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/LoadRequest.h"

namespace engine {

class Scene;
class Template;

// Assets by path under the assets folder, as "templates/enemies/BatonEnemy" (".json" is added
// when the path has no extension). A Template is an object tree to instantiate; any other type
// is a record registered with TypeRegistry, read from the file's JSON object (a config asset).
// Loaded assets are cached by path and shared. A broken file is one logged error naming the file
// and the field, and a null asset.
class Resources {
public:
    // TARROWIN_ASSETS_DIR unless set; setting it drops the cache.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadLogged(path, typeid(T)));
    }
    template <class T> static LoadRequest<T> LoadAsync(std::string_view path) {
        return LoadRequest<T>(StartAsync(path, typeid(T)));
    }

    // Adds the root objects of a scene file (a JSON list of objects in the template format) to
    // `scene`, all of them active before the first Awake. False, and nothing added, when the
    // file is broken.
    static bool LoadScene(Scene& scene, std::string_view path);

    // Finishes the background loads whose files are parsed. The application calls it at the
    // start of every frame; a headless application waits for the parses, so that a scripted run
    // loads on the same frames however fast or loaded the machine is.
    static void Update(bool waitForParsing = false);
    // Forgets every cached asset (those still held elsewhere live on) and waits for pending loads.
    static void Clear();

    // Load without logging: the error is returned, for loads inside another file (nested
    // templates, asset fields), whose message names the outer file too.
    static std::shared_ptr<void> LoadAsset(std::string_view path, const std::type_info& type, std::string& error);

    // A check of the files of one extension (".png") that needs nothing but the file, so that
    // while a scene loads, workers may run it ahead on the files its documents name. It runs on
    // any thread and may give up, returning null, once `giveUp` is set; null as its result means
    // "check it yourself". A null check removes it.
    using FileCheck = std::shared_ptr<void> (*)(const std::filesystem::path& file, const std::atomic<bool>& giveUp);
    static void SetFileCheck(const std::string& extension, FileCheck check);
    // What the check made of `file` when a worker has finished it; otherwise null, and no worker
    // will check it (the caller does).
    static std::shared_ptr<void> TakeChecked(const std::filesystem::path& file);

private:
    static std::shared_ptr<void> LoadLogged(std::string_view path, const std::type_info& type);
    static std::shared_ptr<AsyncLoad> StartAsync(std::string_view path, const std::type_info& type);
};

}  // namespace engine
