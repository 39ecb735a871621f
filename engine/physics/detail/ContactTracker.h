#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine::detail {

struct ColliderEntry;
class PhysicsWorld;

// Turns the touching pairs of each step into enter, stay and exit callbacks by comparing them
// with the pairs of the step before.
class ContactTracker {
public:
    // Touching closer than this counts as contact, so resting bodies don't flicker in and out.
    static constexpr float kContactOffset = 0.01f;

    void Collect(btDispatcher& dispatcher, const PhysicsWorld& world);
    void Deliver();
    // Callbacks of a step that were never delivered are dropped before the next one.
    void ClearEvents() { events.clear(); }
    // A collider left the world: its pairs end without an exit callback.
    void Forget(std::uint32_t colliderId);
    void Clear();

private:
    struct Point {
        glm::vec3 point;
        glm::vec3 normal;  // from b toward a
        float separation;
    };
    struct Pair {
        std::uint64_t key = 0;
        ColliderEntry* a = nullptr;  // the lower id
        ColliderEntry* b = nullptr;
        bool trigger = false;
        std::uint32_t first = 0, count = 0;  // into points
        glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    };
    struct Hit {
        Pair pair;
        Point point;
        std::uint32_t order = 0;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Pair pair;
    };

    template <class Send> void SendToObjects(ColliderEntry& self, const ColliderEntry& other, Send&& send);
    void SendTrigger(Phase phase, ColliderEntry& self, ColliderEntry& other);
    void SendCollision(Phase phase, const Pair& pair, bool toA);

    std::vector<Hit> hits;
    std::vector<Point> points;
    std::vector<Pair> previous, current;
    std::vector<Event> events;
    Collision collision;  // reused between callbacks
    std::vector<Component*> receivers;
};

}  // namespace engine::detail
