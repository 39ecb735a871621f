#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/LocalHostCloudArchive.h"
#include "sdk/SdkCallbacks.h"
#include "sdk/SdkRecords.h"

namespace Korvo {

// The cloud archive of channels that have none: kept in memory and written, as one JSON text,
// to the key-value store on every change. Answers at once and never fails.
class LocalHostCloudArchiveServer : public engine::Component {
public:
    static constexpr const char* KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY =
        "KORVO_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";
    // Where an archive text that cannot be read is kept before the next save replaces it.
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr const char* kObjectName = "本地云存档模拟";

    // Made on first use on its own scene object, kept across scene loads; null without a scene.
    static LocalHostCloudArchiveServer* Instance();

    // Reads the saved archive. An interval of 0 or less becomes 5 s.
    void StartServer(float autoSyncTime);
    void GetKeys(ResultAction<CloudArchiveGetKeysResult> success, TextAction fail);
    // A missing key answers version 0 and empty content.
    void GetData(const std::string& key, ResultAction<CloudArchiveGetDateResult> success, TextAction fail);
    // Replaces the entry whatever its version, and saves at once.
    void SetData(const std::string& key, std::int64_t version, const std::string& content);
    void UploadSync();
    void TryAutoUploadSync();
    static void CopyData(const LocalHostCloudArchive& from, LocalHostCloudArchive& to);

    const LocalHostCloudArchive& Cloud() const { return cloud; }
    const LocalHostCloudArchive& Cache() const { return cache; }
    float AutoSyncTime() const { return autoSyncTime; }
    bool IsRunning() const { return isRunning; }
    bool Modify() const { return modify; }

private:
    void EnsureStarted();
    void Save();

    LocalHostCloudArchive cloud;
    LocalHostCloudArchive cache;
    float autoSyncTime = 30.0f;
    bool isRunning = false;
    bool modify = false;

    static inline engine::Ref<LocalHostCloudArchiveServer> _instance;
};

}  // namespace Korvo
