#pragma once
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "foundation/MonoSingleton.h"
#include "foundation/NewFireBase.h"

namespace engine {
class TypeRegistry;
}

namespace Tarrowin::Managers {

// Fetches the remote configuration once the SDK has logged in, reports what arrived as user
// properties and hands the level order, the climbing unlock level and the rating-prompt
// settings to the level manager. A failed fetch is tried once more; after the second failure
// the game runs on its local settings.
class TrackPoint : public Framework::MonoSingleton<TrackPoint> {
public:
    static constexpr float REQUEST_TIMEOUT_SECONDS = 8.0f;
    static constexpr float RETRY_INTERVAL_SECONDS = 0.2f;

    // Empty after an answer that could not be parsed; read by the end panels.
    static inline std::optional<NewFireBase> firebaseData = NewFireBase{};

    // Sends a request unless the fetch is done or one is still waiting for its answer.
    void GetFireBase();
    void OnRemoteConfig(const std::string& text);

    int FirebaseNum() const { return firebaseNum; }
    int NotGetFirebase() const { return notGetFirebase; }

    // A JSON object with any of the four keys; none, with the reason, for anything else.
    static std::optional<NewFireBase> ParseRecord(const std::string& text, std::string& error);

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnDestroy() override;

private:
    void ApplyRecord(const NewFireBase& record);
    void HandleFirebaseFailure();
    void Finish();
    engine::Task RepeatRequests();

    int firebaseNum = 0;  // 0 not retried yet, 1 retrying, 2 done
    int notGetFirebase = 0;
    // One request at a time: repeats wait for the answer (or its time-out) of the last one.
    bool requestPending = false;
    engine::TaskHandle repeatTask;
};

}  // namespace Tarrowin::Managers
