#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters { class Hero; }

namespace Tarrowin::Managers {

// The root of a loaded level: counts the level's enemies, declares the level won when the last
// of them falls (rescue levels are won otherwise) and keeps the hero's start pose for revives.
class Level : public engine::Component {
public:
    engine::Event<int, int> OnEnemyCountChanged;  // (defeated, total), after each counted defeat
    engine::Event<> OnLevelComplete;              // just before victory is declared

    int LevelIndex() const { return levelIndex; }
    const std::string& LevelName() const { return levelName; }
    int TotalEnemyCount() const { return totalEnemyCount; }
    int DefeatedEnemyCount() const { return defeatedEnemyCount; }
    bool AllEnemiesDefeated() const { return defeatedEnemyCount >= totalEnemyCount; }

    // Once per load; a second call before CleanupLevel keeps the first index and name.
    void InitializeLevel(int index, const std::string& displayName);
    void ReviveHeroAtInitialPosition();
    void CleanupLevel();
    void ResetLevelState() { defeatedEnemyCount = 0; }
    bool IsChildOfLevel(const engine::Transform* candidate) const;

    static void Register(engine::TypeRegistry& registry);

protected:
    void OnDestroy() override;

private:
    void OnEnemyDefeated(engine::GameObject* enemy);
    void RecordHeroStartPose();
    engine::Task CompletionSequence();

    int levelIndex = 0;
    std::string levelName;
    bool isInitialized = false;
    int totalEnemyCount = 0;
    int defeatedEnemyCount = 0;
    glm::vec3 heroInitialPosition{0.0f};
    glm::quat heroInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Ref<engine::GameObject>> allEnemies;
    engine::Ref<Characters::Hero> heroInstance;
    bool isSpecialRescueLevel = false;
    engine::Subscription enemyDeathSubscription;
};

// Marks the folder of a level that holds objects spawned during play.
class DynamicObjects : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);
};

}  // namespace Tarrowin::Managers
