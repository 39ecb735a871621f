#include "engine/assets/Resources.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TreeCloner.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/FieldContext.h"
#include "engine/reflect/Records.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

struct Parsed {
    json document;
    std::string error;
};

struct PendingLoad {
    std::shared_ptr<AsyncLoad> request;
    std::future<Parsed> parsing;
};

// "templates/Enemy.json" and "templates/Enemy" both become "templates/Enemy". Paths come from
// asset files, so they may not leave the assets folder.
bool Normalise(std::string_view path, std::string& key, std::string& error) {
    key = std::string(path);
    if (key.size() > 5 && key.compare(key.size() - 5, 5, ".json") == 0) key.resize(key.size() - 5);
    const std::filesystem::path p(key);
    bool escapes = key.empty() || p.is_absolute() || key.find('\\') != std::string::npos;
    for (const auto& part : p)
        if (part == "..") escapes = true;
    if (escapes) {
        error = "'" + std::string(path) + "' is not an asset path under the assets folder";
        return false;
    }
    return true;
}

std::string FileName(const std::string& key) { return key + ".json"; }

// Runs on a worker thread for LoadAsync: touches nothing but the file.
Parsed ReadDocument(const std::filesystem::path& file, const std::string& name) {
    Parsed parsed;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        parsed.error = name + ": no such asset (" + file.string() + ")";
        return parsed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    parsed.document = JsonText::Parse(text.str(), &parseError);
    if (parsed.document.is_discarded()) parsed.error = name + ": " + parseError;
    return parsed;
}

// While a scene loads, the documents its files name are read and parsed on worker threads ahead
// of the main thread, which takes each one a worker has finished and reads any other itself
// rather than wait (a busy machine may have put that worker aside). A document gives the same
// value or error on any thread, and each is still used, and its error reported, where the main
// thread needs it.
class ReadAhead {
public:
    ~ReadAhead() { Stop(); }

    void Start(std::filesystem::path assets) {
        if (++users > 1) return;
        root = std::move(assets);
        folders.clear();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root, ec))
            if (entry.is_directory(ec)) folders.insert(entry.path().filename().string());
        stopping = false;
        try {
            for (int i = 0; i < kWorkers; ++i) workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer workers, or none: the main thread reads whatever they do not.
        }
    }

    // Drops what was read and not used.
    void Stop() {
        if (users == 0 || --users > 0) return;
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        changed.notify_all();
        for (std::thread& worker : workers) worker.join();
        workers.clear();
        queue.clear();
        entries.clear();
        seen.clear();
    }

    // The document of `file` when a worker has read it; otherwise the caller reads it, and no
    // worker will (one reading it now drops what it read).
    std::optional<Parsed> Take(const std::filesystem::path& file) {
        if (users == 0) return std::nullopt;
        std::lock_guard<std::mutex> hold(lock);
        seen.insert(file);
        auto it = entries.find(file);
        if (it == entries.end()) return std::nullopt;
        if (!it->second.done) {
            if (it->second.started) it->second.abandoned = true;
            else entries.erase(it);
            return std::nullopt;
        }
        Parsed parsed = std::move(it->second.parsed);
        entries.erase(it);
        return parsed;
    }

    // Queues the documents `document` names: strings that are asset paths of existing files.
    void Follow(const json& document) {
        if (users > 0) Queue(document);
    }

private:
    static constexpr int kWorkers = 3;

    struct Entry {
        bool started = false;
        bool done = false;
        bool abandoned = false;
        Parsed parsed;
    };

    void Queue(const json& document) {
        std::vector<std::pair<std::filesystem::path, std::string>> named;
        Collect(document, named);
        if (named.empty()) return;
        {
            std::lock_guard<std::mutex> hold(lock);
            for (auto& [file, name] : named) {
                if (!seen.insert(file).second) continue;
                entries[file];
                queue.emplace_back(std::move(file), std::move(name));
            }
        }
        changed.notify_all();
    }

    void Collect(const json& value, std::vector<std::pair<std::filesystem::path, std::string>>& named) const {
        if (value.is_structured()) {
            for (const json& item : value) Collect(item, named);
        } else if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            const std::size_t slash = text.rfind('/');
            if (slash == std::string::npos) return;
            // A document lies in a folder of the assets (a path of object names does not), and
            // its name ends in ".json" or in no extension (pictures and sounds end in theirs).
            // Anything passed over here the main thread reads itself.
            if (!folders.contains(std::string_view(text).substr(0, text.find('/')))) return;
            const std::string_view last = std::string_view(text).substr(slash + 1);
            if (const std::size_t dot = last.rfind('.'); dot != std::string_view::npos && last.substr(dot) != ".json") return;
            std::string key, error;
            if (!Normalise(text, key, error)) return;
            std::filesystem::path file = root / FileName(key);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) named.emplace_back(std::move(file), FileName(key));
        }
    }

    void Work() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [&] { return stopping || !queue.empty(); });
            if (stopping) return;
            auto [file, name] = std::move(queue.front());
            queue.pop_front();
            auto it = entries.find(file);
            if (it == entries.end() || it->second.started) continue;
            it->second.started = true;
            hold.unlock();
            Parsed parsed = ReadDocument(file, name);
            if (parsed.error.empty()) Queue(parsed.document);
            hold.lock();
            if (it->second.abandoned) {
                entries.erase(it);
                continue;
            }
            it->second.parsed = std::move(parsed);
            it->second.done = true;
        }
    }

    int users = 0;  // the main thread's alone
    std::filesystem::path root;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::pair<std::filesystem::path, std::string>> queue;
    std::map<std::filesystem::path, Entry> entries;  // queued, being read or read, until taken
    std::set<std::filesystem::path> seen;            // every file queued or taken: none is read twice
    std::set<std::string, std::less<>> folders;      // the folders right under the assets folder
    std::vector<std::thread> workers;
    bool stopping = false;
};

struct State {
    std::filesystem::path root = TARROWIN_ASSETS_DIR;
    // Where loaded templates keep their objects, away from the game's scene.
    std::shared_ptr<Scene> stage;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache;
    // The assets being made, innermost last: one met again is a nesting cycle.
    std::vector<std::string> making;
    std::vector<PendingLoad> pending;
    ReadAhead ahead;
};

State& TheState() {
    static State state;
    return state;
}

std::string TypeName(const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type))) return info->name;
    return DemangledTypeName(type);
}

std::shared_ptr<void> Cached(const std::string& key, const std::type_info& type) {
    auto& cache = TheState().cache;
    auto it = cache.find({key, std::type_index(type)});
    return it == cache.end() ? nullptr : it->second;
}

std::shared_ptr<void> MakeTemplate(const std::string& key, const json& document, std::string& error) {
    State& state = TheState();
    if (!state.stage) state.stage = std::make_shared<Scene>();
    std::shared_ptr<Scene> stage = state.stage;
    const std::string name = FileName(key);
    TemplateBuilder builder(*stage, name, std::filesystem::path(key).filename().string());
    std::string why;
    if (!builder.BuildTemplate(document, why)) {
        builder.Discard();
        error = name + ": " + why;
        return nullptr;
    }
    return std::make_shared<Template>(stage, *builder.Roots().front(), key);
}

std::shared_ptr<void> MakeRecord(const std::string& key, const std::type_info& type, const json& document,
                                 std::string& error) {
    const std::string name = FileName(key);
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type));
    if (!info || !info->createRecord) {
        error = name + ": " + TypeName(type) + " is neither a template nor a registered record type";
        return nullptr;
    }
    auto record = info->createRecord();
    FieldContext context(name);
    std::string why;
    if (!ReadFields(*info, record.get(), document, context, why)) {
        error = name + ": " + why;
        return nullptr;
    }
    return record;
}

// Makes (and caches) the asset of a parsed file, on the main thread.
std::shared_ptr<void> MakeAsset(const std::string& key, const std::type_info& type, const json& document,
                                std::string& error) {
    if (auto cached = Cached(key, type)) return cached;
    State& state = TheState();
    for (const auto& outer : state.making)
        if (outer == key) {
            std::string chain;
            for (const auto& k : state.making) chain += (chain.empty() ? "" : " -> ") + k;
            error = FileName(key) + ": nesting cycle " + chain + " -> " + key;
            return nullptr;
        }
    state.making.push_back(key);
    auto asset = type == typeid(Template) ? MakeTemplate(key, document, error) : MakeRecord(key, type, document, error);
    state.making.pop_back();
    if (asset) state.cache[{key, std::type_index(type)}] = asset;
    return asset;
}

}  // namespace

const std::filesystem::path& Resources::Root() { return TheState().root; }

void Resources::SetRoot(std::filesystem::path root) {
    Clear();
    TheState().root = std::move(root);
}

std::shared_ptr<void> Resources::LoadAsset(std::string_view path, const std::type_info& type, std::string& error) {
    std::string key;
    if (!Normalise(path, key, error)) return nullptr;
    if (auto cached = Cached(key, type)) return cached;
    const std::filesystem::path file = Root() / FileName(key);
    ReadAhead& ahead = TheState().ahead;
    std::optional<Parsed> parsed = ahead.Take(file);
    if (!parsed) {
        parsed = ReadDocument(file, FileName(key));
        if (parsed->error.empty()) ahead.Follow(parsed->document);
    }
    if (!parsed->error.empty()) {
        error = std::move(parsed->error);
        return nullptr;
    }
    return MakeAsset(key, type, parsed->document, error);
}

std::shared_ptr<void> Resources::LoadLogged(std::string_view path, const std::type_info& type) {
    std::string error;
    auto asset = LoadAsset(path, type, error);
    if (!asset) Log::Error("[Resources] " + error);
    return asset;
}

std::shared_ptr<AsyncLoad> Resources::StartAsync(std::string_view path, const std::type_info& type) {
    auto request = std::make_shared<AsyncLoad>(std::string(path), type);
    std::string key, error;
    if (!Normalise(path, key, error)) {
        Log::Error("[Resources] " + error);
        request->done = true;
        request->progress = 1.0f;
        return request;
    }
    request->path = key;
    if (auto cached = Cached(key, type)) {
        request->asset = std::move(cached);
        request->done = true;
        request->progress = 1.0f;
        return request;
    }
    TheState().pending.push_back({request, std::async(std::launch::async, ReadDocument, Root() / FileName(key), FileName(key))});
    return request;
}

void Resources::Update(bool waitForParsing) {
    auto& pending = TheState().pending;
    std::vector<PendingLoad> ready;
    for (auto it = pending.begin(); it != pending.end();) {
        if (waitForParsing) it->parsing.wait();
        if (it->parsing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : ready) {
        AsyncLoad& request = *load.request;
        Parsed parsed = load.parsing.get();
        std::string error = std::move(parsed.error);
        if (error.empty()) request.asset = MakeAsset(request.path, *request.type, parsed.document, error);
        if (!request.asset) Log::Error("[Resources] " + error);
        request.done = true;
        request.progress = 1.0f;
    }
}

void Resources::Clear() {
    State& state = TheState();
    for (PendingLoad& load : state.pending) {
        if (load.parsing.valid()) load.parsing.wait();
        load.request->done = true;
        load.request->progress = 1.0f;
    }
    state.pending.clear();
    state.cache.clear();
    state.stage.reset();
}

bool Resources::LoadScene(Scene& scene, std::string_view path) {
    std::string key, error;
    if (!Normalise(path, key, error)) {
        Log::Error("[Resources] " + error);
        return false;
    }
    const std::string name = FileName(key);
    Parsed parsed = ReadDocument(Root() / name, name);
    if (!parsed.error.empty()) {
        Log::Error("[Resources] " + parsed.error);
        return false;
    }
    ReadAhead& ahead = TheState().ahead;
    struct Reading {
        ReadAhead& ahead;
        ~Reading() { ahead.Stop(); }
    } reading{ahead};
    ahead.Start(Root());
    ahead.Follow(parsed.document);
    // Built aside first, so that a broken file leaves the scene as it was.
    Scene staging;
    TemplateBuilder builder(staging, name, "GameObject");
    if (!builder.BuildScene(parsed.document, error)) {
        builder.Discard();
        Log::Error("[Resources] " + name + ": " + error);
        return false;
    }
    TreeCloner cloner(scene);
    for (GameObject* root : builder.Roots())
        if (!cloner.Add(*root, nullptr, root->Name(), error)) break;
    if (cloner.Roots().size() != builder.Roots().size() || !cloner.Finish(error)) {
        cloner.Discard();
        builder.Discard();
        Log::Error("[Resources] " + name + ": " + error);
        return false;
    }
    builder.Discard();
    scene.ActivateTrees(cloner.Roots());
    return true;
}

}  // namespace engine
