#include "engine/assets/Resources.h"

#include <atomic>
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

using FileChecks = std::map<std::string, Resources::FileCheck, std::less<>>;

// While a scene loads, the documents its files name are read and parsed on worker threads ahead
// of the main thread, which takes each one a worker has finished and reads any other itself
// rather than wait (a busy machine may have put that worker aside). A document gives the same
// value or error on any thread, and each is still used, and its error reported, where the main
// thread needs it. Other files the documents name go through the check set for their extension
// the same way.
//
// What the main thread is about to ask for (what a document it reads or takes names) comes
// first; then the documents workers found, as the main thread can do nothing with a file before
// the document naming it; then the other files they found.
class ReadAhead {
public:
    ~ReadAhead() { Stop(); }

    void Start(std::filesystem::path assets, const FileChecks& fileChecks) {
        if (++users > 1) return;
        root = std::move(assets);
        checks = fileChecks;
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

    // Drops what was read and not used; a check under way gives up.
    void Stop() {
        if (users == 0 || --users > 0) return;
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
            giveUp.store(true, std::memory_order_relaxed);
        }
        changed.notify_all();
        for (std::thread& worker : workers) worker.join();
        workers.clear();
        urgent.clear();
        documentQueue.clear();
        checkQueue.clear();
        garbage.clear();
        entries.clear();
        seen.clear();
        giveUp.store(false, std::memory_order_relaxed);
    }

    // The document of `file` when a worker has read it; otherwise the caller reads it, and no
    // worker will (one reading it now drops what it read).
    std::optional<Parsed> Take(const std::filesystem::path& file) {
        std::optional<Entry> entry = TakeEntry(file.native());
        if (!entry) return std::nullopt;
        return std::move(entry->parsed);
    }

    // The same for the check of any other file: null when the caller is to check it itself.
    std::shared_ptr<void> TakeChecked(const std::filesystem::path& file) {
        std::optional<Entry> entry = TakeEntry(file.native());
        return entry ? std::move(entry->checked) : nullptr;
    }

    // Queues the files `document` names: strings that are asset paths of existing documents, or
    // of files a check is set for.
    void Follow(const json& document) {
        if (users > 0) Queue(document, /*first=*/true);
    }

    // A document the main thread is done with is freed on a worker, when there is one: freeing a
    // big tree costs about as much as building its asset.
    void Discard(json& document) {
        if (users == 0 || workers.empty()) return;
        {
            std::lock_guard<std::mutex> hold(lock);
            garbage.push_back(std::move(document));
        }
        changed.notify_one();
    }

private:
    static constexpr int kWorkers = 3;

    struct Job {
        std::string file;  // the file's path: the key of its entry
        std::string name;
        Resources::FileCheck check;  // null for a document
        bool nested = false;         // a template nested in the tree, built before any field is read
    };

    struct Entry {
        Job job;
        bool started = false;
        bool done = false;
        bool abandoned = false;
        Parsed parsed;
        std::shared_ptr<void> checked;
        std::vector<std::string> named;  // by the document, to be read next once it is taken
    };

    std::optional<Entry> TakeEntry(const std::string& file) {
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
        Entry entry = std::move(it->second);
        entries.erase(it);
        if (!entry.named.empty()) {
            ToFront(entry.named);
            changed.notify_all();
        }
        return entry;
    }

    // Puts those of `files` still waiting first, in the order the main thread will ask for them:
    // the nested templates, as a tree is built before its fields are read, then the documents its
    // fields name, each in their order, as parsing one takes a worker less than building it takes
    // the main thread; then the other files the last first, as taking a check costs the main
    // thread next to nothing and it asks from the first, so it meets the workers once, halfway,
    // instead of racing them for each file. A file queued twice is read once, the later turn
    // finding it started.
    void ToFront(const std::vector<std::string>& files) {
        enum Turn { Checks, Documents, Nested };
        auto turnOf = [](const Job& job) { return job.check ? Checks : job.nested ? Nested : Documents; };
        for (const Turn turn : {Checks, Documents, Nested})
            for (std::size_t i = 0; i < files.size(); ++i) {
                const std::string& file = files[turn == Checks ? i : files.size() - 1 - i];
                auto it = entries.find(file);
                if (it != entries.end() && !it->second.started && turnOf(it->second.job) == turn) urgent.push_front(file);
            }
    }

    // Returns the files the document names, for its entry. A worker's finds go to the back.
    std::vector<std::string> Queue(const json& document, bool first) {
        std::vector<Job> found;
        Collect(document, found);
        std::vector<std::string> named;
        if (found.empty()) return named;
        named.reserve(found.size());
        {
            std::lock_guard<std::mutex> hold(lock);
            for (Job& job : found) {
                named.push_back(job.file);
                if (!seen.insert(job.file).second) continue;
                Entry& entry = entries[job.file];
                entry.job = std::move(job);
                if (!first) (entry.job.check ? checkQueue : documentQueue).push_back(entry.job.file);
            }
            if (first) ToFront(named);
        }
        changed.notify_all();
        return named;
    }

    // Nothing is checked ahead under an object made inactive: its renderers load their pictures
    // when it wakes, which may be never in this run.
    void Collect(const json& value, std::vector<Job>& found, bool documentsOnly = false, bool nested = false) const {
        if (value.is_object()) {
            const auto active = value.find("active");
            const bool asleep = documentsOnly || (active != value.end() && *active == false);
            for (auto item = value.begin(); item != value.end(); ++item) Collect(*item, found, asleep, item.key() == "template");
        } else if (value.is_array()) {
            for (const json& item : value) Collect(item, found, documentsOnly);
        } else if (value.is_string()) {
            CollectName(value.get_ref<const std::string&>(), found, documentsOnly, nested);
        }
    }

    void CollectName(const std::string& text, std::vector<Job>& found, bool documentsOnly, bool nested) const {
        const std::size_t slash = text.rfind('/');
        if (slash == std::string::npos) return;
        // A document lies in a folder of the assets (a path of object names does not), and its
        // name ends in ".json" or in no extension (pictures and sounds end in theirs). Anything
        // passed over here the main thread reads itself.
        if (!folders.contains(std::string_view(text).substr(0, text.find('/')))) return;
        const std::string_view last = std::string_view(text).substr(slash + 1);
        Resources::FileCheck check = nullptr;
        if (const std::size_t dot = last.rfind('.'); dot != std::string_view::npos && last.substr(dot) != ".json") {
            auto it = checks.find(last.substr(dot));
            if (documentsOnly || it == checks.end()) return;
            check = it->second;
        }
        std::string key, error;
        if (!Normalise(text, key, error)) return;
        std::string name = check ? key : FileName(key);
        std::string file = (root / name).native();
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            found.push_back({std::move(file), std::move(name), check, nested && !check});
    }

    void Work() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [&] {
                return stopping || !urgent.empty() || !documentQueue.empty() || !garbage.empty() || !checkQueue.empty();
            });
            if (stopping) return;
            if (urgent.empty() && documentQueue.empty() && !garbage.empty()) {
                json doomed = std::move(garbage.back());
                garbage.pop_back();
                hold.unlock();
                doomed = json();
                hold.lock();
                continue;
            }
            auto& queue = !urgent.empty() ? urgent : !documentQueue.empty() ? documentQueue : checkQueue;
            const std::string file = std::move(queue.front());
            queue.pop_front();
            auto it = entries.find(file);
            if (it == entries.end() || it->second.started) continue;
            it->second.started = true;
            const Job job = it->second.job;
            hold.unlock();
            Parsed parsed;
            std::shared_ptr<void> checked;
            std::vector<std::string> named;
            if (job.check) {
                checked = job.check(job.file, giveUp);
            } else {
                parsed = ReadDocument(job.file, job.name);
                if (parsed.error.empty()) named = Queue(parsed.document, /*first=*/false);
            }
            hold.lock();
            if (it->second.abandoned) {
                entries.erase(it);
                continue;
            }
            it->second.parsed = std::move(parsed);
            it->second.checked = std::move(checked);
            it->second.named = std::move(named);
            it->second.done = true;
        }
    }

    int users = 0;  // the main thread's alone
    std::filesystem::path root;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> urgent;
    std::deque<std::string> documentQueue;
    std::deque<std::string> checkQueue;
    std::vector<json> garbage;                   // documents used, to be freed
    std::map<std::string, Entry> entries;        // queued, being read or read, until taken
    std::set<std::string> seen;                  // every file queued or taken: none is read twice
    std::set<std::string, std::less<>> folders;  // the folders right under the assets folder
    FileChecks checks;                           // as set when the reading started
    std::vector<std::thread> workers;
    bool stopping = false;
    std::atomic<bool> giveUp{false};  // read by checks under way, without the lock
};

struct State {
    std::filesystem::path root = TARROWIN_ASSETS_DIR;
    // Where loaded templates keep their objects, away from the game's scene.
    std::shared_ptr<Scene> stage;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache;
    // The assets being made, innermost last: one met again is a nesting cycle.
    std::vector<std::string> making;
    std::vector<PendingLoad> pending;
    FileChecks checks;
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
    auto asset = MakeAsset(key, type, parsed->document, error);
    ahead.Discard(parsed->document);
    return asset;
}

void Resources::SetFileCheck(const std::string& extension, FileCheck check) {
    FileChecks& checks = TheState().checks;
    if (check) checks[extension] = check;
    else checks.erase(extension);
}

std::shared_ptr<void> Resources::TakeChecked(const std::filesystem::path& file) { return TheState().ahead.TakeChecked(file); }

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
    ahead.Start(Root(), TheState().checks);
    ahead.Follow(parsed.document);
    // Built aside first, so that a broken file leaves the scene as it was.
    Scene staging;
    TemplateBuilder builder(staging, name, "GameObject");
    const bool built = builder.BuildScene(parsed.document, error);
    ahead.Discard(parsed.document);
    if (!built) {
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
