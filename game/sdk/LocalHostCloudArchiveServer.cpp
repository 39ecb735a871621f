/*
 * Plays the part of a cloud save with a local archive. The saved text is read once on first use,
 * requests are then answered from memory within the call, and a change writes the whole archive
 * back to the key-value store. The public operations on keys and data first make sure that the
 * archive was read.
 */
#include "sdk/LocalHostCloudArchiveServer.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"

namespace Korvo {

namespace {
constexpr const char* kKey = LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY;
}

LocalHostCloudArchiveServer* LocalHostCloudArchiveServer::Instance() {
    if (LocalHostCloudArchiveServer* server = _instance.Get()) return server;
    engine::Scene* scene = engine::Scene::Active();
    // Outside play mode no object is made, so callers must be ready for null.
    if (!scene || !engine::Application::IsPlaying()) return nullptr;
    engine::GameObject& go = scene->CreateGameObject(kObjectName);
    go.SetPersistsAcrossScenes(true);
    _instance.Reset(&go.AddComponent<LocalHostCloudArchiveServer>());
    return _instance.Get();
}

void LocalHostCloudArchiveServer::StartServer(float syncTime) {
    engine::KeyValueStore& store = engine::Prefs();
    const std::string saved = store.GetString(kKey);
    std::string error;
    if (!cloud.FromJson(saved, &error)) {
        // The next save would replace the unreadable text: keep it beside the archive first, so
        // that the player's data can still be recovered by hand.
        std::string aside = std::string(kKey) + kDamagedSuffix;
        // Finds the first free name, so an earlier copy is not overwritten: with ".damaged" taken
        // it tries ".damaged.1", then ".damaged.2".
        for (int n = 1; store.HasKey(aside); ++n) aside = std::string(kKey) + kDamagedSuffix + "." + std::to_string(n);
        store.SetString(aside, saved);
        // Should this save fail, the copy stays pending and goes out with the next one.
        store.Save();
        engine::Log::Error("[LocalHostCloudArchiveServer] 本地云存档无法解析(" + error + ")，改用空存档；原文已另存为 " + aside);
    }
    // The cache keeps the archive as it was when read; later changes go to cloud alone.
    CopyData(cloud, cache);
    autoSyncTime = syncTime <= 0.0f ? 5.0f : syncTime;
    isRunning = true;
    modify = false;
}

// The running flag limits the reading to once here. StartServer has no such check: calling it
// again reads the store anew. A start from here keeps the default interval of 30 s.
void LocalHostCloudArchiveServer::EnsureStarted() {
    // An archive used before it was read would replace the saved one on its first save.
    if (!isRunning) StartServer(autoSyncTime);
}

void LocalHostCloudArchiveServer::GetKeys(ResultAction<CloudArchiveGetKeysResult> success, TextAction) {
    EnsureStarted();
    CloudArchiveGetKeysResult result;
    for (const auto& [key, item] : cloud.Data) result.KeyVersion.push_back(ArchiveKeyInfo{item.Key, item.Version});
    if (success) success(result);
}

void LocalHostCloudArchiveServer::GetData(const std::string& key, ResultAction<CloudArchiveGetDateResult> success, TextAction) {
    EnsureStarted();
    if (!success) return;
    // Looked up with find, since operator[] would add an empty entry that the next save would
    // write.
    auto it = cloud.Data.find(key);
    if (it != cloud.Data.end()) success(CloudArchiveGetDateResult{it->second.Key, it->second.Version, it->second.Content});
    else success(CloudArchiveGetDateResult{key, 0, ""});
}

void LocalHostCloudArchiveServer::SetData(const std::string& key, std::int64_t version, const std::string& content) {
    EnsureStarted();
    cloud.Data[key] = LocalHostCloudArchive::DataItem{key, version, content};
    modify = false;
    Save();
}

void LocalHostCloudArchiveServer::UploadSync() {
    EnsureStarted();
    Save();
    modify = false;
}

void LocalHostCloudArchiveServer::TryAutoUploadSync() {
    if (!modify) return;
    Save();
    modify = false;
}

void LocalHostCloudArchiveServer::CopyData(const LocalHostCloudArchive& from, LocalHostCloudArchive& to) { to.Data = from.Data; }

void LocalHostCloudArchiveServer::Save() {
    engine::KeyValueStore& store = engine::Prefs();
    store.SetString(kKey, cloud.ToJson());
    // The archive in memory stays as it is after a failure, and as each save writes all of it, the
    // next one makes up for this one.
    if (!store.Save()) engine::Log::Error("[LocalHostCloudArchiveServer] 本地云存档写入失败，将在下次保存时重试");
}

}  // namespace Korvo
