/*
 * Collect reads Bullet's manifolds, filters and sorts the touching points, groups them into one
 * pair per two colliders and merges that list with the previous step's to queue enter, stay and
 * exit events. Deliver then sends the queue to the components on both sides. Events refer to their
 * points by index, so the points must stay as they are between the two calls. They also hold plain
 * pointers to collider entries, which must outlive the events even when the collider itself is
 * gone.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {
namespace {

// The user pointer must hold a WorldObject or null, since the cast can't check it.
const WorldObject* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<const WorldObject*>(object->getUserPointer()) : nullptr;
}

// With a's id in the high half, keys sort by a and then by b: ids 2 and 5 give 0x0000000200000005.
std::uint64_t KeyOf(const ColliderEntry& a, const ColliderEntry& b) { return (std::uint64_t{a.id} << 32) | b.id; }

// A collider without a body counts as standing still.
glm::vec3 VelocityOf(const ColliderEntry& e) { return e.body ? e.body->contactVelocity : glm::vec3(0.0f); }

}  // namespace

// The objects that hear about a collider's contacts: its own, and its body's when that differs.
// Every component of an object hears them, enabled or not, as in the editor's engine, so that a
// disabled behaviour can wake itself on a contact.
//
// Callbacks may destroy anything. The entries tell what still lives: a collider whose object
// went has left the world (its entry's collider is null), and a body that went has let go of
// its colliders. A component is called only while its object still holds it.
template <class Send> void ContactTracker::SendToObjects(ColliderEntry& self, const ColliderEntry& other, Send&& send) {
    // Looked up afresh at each use, because a callback may have cleared the collider or detached
    // the body.
    auto targetOf = [&self](int round) -> GameObject* {
        if (!self.collider) return nullptr;
        if (round == 0) return &self.collider->GetGameObject();
        return self.body && self.body->component ? &self.body->component->GetGameObject() : nullptr;
    };
    GameObject* first = targetOf(0);
    for (int round = 0; round < 2; ++round) {
        GameObject* target = targetOf(round);
        if (!target || (round == 1 && target == first)) return;
        // Callbacks may add or remove components, so the loop runs over a snapshot; components
        // added meanwhile don't hear this contact.
        receivers.clear();
        for (const auto& c : target->Components()) receivers.push_back(c.get());
        for (Component* c : receivers) {
            if (!other.collider || targetOf(round) != target) return;
            const auto& now = target->Components();
            // Compares addresses only: c may already be destroyed and must not be dereferenced
            // until it is found in the live list.
            if (std::none_of(now.begin(), now.end(), [c](const auto& held) { return held.get() == c; })) continue;
            send(*c);
        }
    }
}

void ContactTracker::Collect(btDispatcher& dispatcher, const PhysicsWorld& world) {
    hits.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet can keep a manifold for two objects whose boxes merely overlap; without points
        // they don't touch.
        if (n == 0) continue;
        const WorldObject* i0 = InfoOf(m->getBody0());
        const WorldObject* i1 = InfoOf(m->getBody1());
        if (!i0 || !i1) continue;
        // Kinematic against static: nothing to report.
        if (!i0->dynamic && !i1->dynamic && !i0->trigger && !i1->trigger) continue;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet also keeps points across a small gap: 0.005 apart counts, 0.02 doesn't, and
            // overlap, being negative, passes.
            if (p.getDistance() > kContactOffset) continue;
            // Resolved for each point, since a compound body can touch through several of its
            // colliders.
            ColliderEntry* c0 = world.Resolve(m->getBody0(), p.m_index0);
            ColliderEntry* c1 = world.Resolve(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->collider || !c1->collider) continue;
            // Colliders of the same body don't report each other.
            if (c0->body && c0->body == c1->body) continue;
            if (!world.LayersCollide(c0->layer, c1->layer)) continue;
            const bool trigger = c0->trigger || c1->trigger;
            // Triggers need a body on one side; solid contacts a dynamic body.
            if (trigger ? (!c0->body && !c1->body)
                        : (!PhysicsWorld::IsDynamic(c0->body) && !PhysicsWorld::IsDynamic(c1->body)))
                continue;
            // The lower id becomes a, so a pair has the same key whichever way round Bullet lists
            // it. If body 0 has id 7 and body 1 has id 3, they swap, and the normal is negated to
            // still point from b toward a.
            const bool swap = c1->id < c0->id;
            ColliderEntry* a = swap ? c1 : c0;
            ColliderEntry* b = swap ? c0 : c1;
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 normal = ToGlm(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            Hit hit;
            hit.pair.key = KeyOf(*a, *b);
            hit.pair.a = a;
            hit.pair.b = b;
            hit.pair.trigger = trigger;
            hit.point = {ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal, p.getDistance()};
            // std::sort isn't stable, so this number breaks ties and keeps a pair's points in the
            // order they were found.
            hit.order = static_cast<std::uint32_t>(hits.size());
            hits.push_back(hit);
        }
    }
    std::sort(hits.begin(), hits.end(),
              [](const Hit& x, const Hit& y) { return x.pair.key != y.pair.key ? x.pair.key < y.pair.key : x.order < y.order; });

    current.clear();
    points.clear();
    // Sorting has put hits with equal keys side by side, even from different manifolds; each round
    // takes one such group and jumps to its end.
    for (std::size_t i = 0; i < hits.size();) {
        Pair pair = hits[i].pair;
        pair.first = static_cast<std::uint32_t>(points.size());
        pair.velocityA = VelocityOf(*pair.a);
        pair.velocityB = VelocityOf(*pair.b);
        std::size_t j = i;
        for (; j < hits.size() && hits[j].pair.key == pair.key; ++j)
            if (!pair.trigger) points.push_back(hits[j].point);
        // Three points added when points held four give first = 4 and count = 7 - 4 = 3. Triggers
        // add none, so their count is 0.
        pair.count = static_cast<std::uint32_t>(points.size()) - pair.first;
        current.push_back(pair);
        i = j;
    }

    events.clear();
    std::size_t p = 0, c = 0;
    // Both lists are sorted and hold each key once, so one pass is enough: previous {1, 4} and
    // current {4, 6} give Exit 1, Stay 4, Enter 6.
    while (p < previous.size() || c < current.size()) {
        if (c == current.size() || (p < previous.size() && previous[p].key < current[c].key)) {
            // This pair comes from the step before, so its first and count don't fit the refilled
            // points and must not be used.
            events.push_back({Phase::Exit, previous[p++]});
        } else if (p == previous.size() || current[c].key < previous[p].key) {
            events.push_back({Phase::Enter, current[c++]});
        } else {
            events.push_back({Phase::Stay, current[c++]});
            ++p;
        }
    }
    previous.swap(current);
}

void ContactTracker::Forget(std::uint32_t colliderId) {
    // Erasing keeps the order that the merge in Collect relies on. Events already queued stay, and
    // the collider checks in the send methods skip them.
    std::erase_if(previous, [colliderId](const Pair& pair) { return pair.a->id == colliderId || pair.b->id == colliderId; });
}

void ContactTracker::Clear() {
    previous.clear();
    current.clear();
    events.clear();
    points.clear();
}

void ContactTracker::Deliver() {
    // Trigger callbacks first, then collisions, each in pair order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool triggers = pass == 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            // A copy, so that the pair stays valid if a callback causes events to change.
            const Event event = events[i];
            if (event.pair.trigger != triggers) continue;
            if (triggers) {
                SendTrigger(event.phase, *event.pair.a, *event.pair.b);
                SendTrigger(event.phase, *event.pair.b, *event.pair.a);
            } else {
                SendCollision(event.phase, event.pair, true);
                SendCollision(event.phase, event.pair, false);
            }
        }
    }
    events.clear();
}

void ContactTracker::SendTrigger(Phase phase, ColliderEntry& self, ColliderEntry& other) {
    // Checked for each direction, since callbacks of the first may have removed either collider.
    if (!self.collider || !other.collider) return;
    SendToObjects(self, other, [&](Component& c) {
        switch (phase) {
            case Phase::Enter: HookAccess::OnTriggerEnter(c, *other.collider); break;
            case Phase::Stay: HookAccess::OnTriggerStay(c, *other.collider); break;
            case Phase::Exit: HookAccess::OnTriggerExit(c, *other.collider); break;
        }
    });
}

void ContactTracker::SendCollision(Phase phase, const Pair& pair, bool toA) {
    ColliderEntry& self = toA ? *pair.a : *pair.b;
    ColliderEntry& other = toA ? *pair.b : *pair.a;
    if (!self.collider || !other.collider) return;
    collision.collider = other.collider;
    collision.gameObject = &other.collider->GetGameObject();
    collision.rigidbody = other.body ? other.body->component : nullptr;
    // The other side's velocity as seen from self: with a at (1, 0, 0) and b at (-2, 0, 0), a gets
    // (-3, 0, 0) and b gets (3, 0, 0).
    collision.relativeVelocity = toA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
    collision.contacts.clear();
    if (phase != Phase::Exit)
        for (std::uint32_t i = pair.first; i < pair.first + pair.count; ++i) {
            const Point& p = points[i];
            // The stored normal points toward a, so it is negated for b; each side sees it
            // pointing toward itself.
            collision.contacts.push_back({p.point, toA ? p.normal : -p.normal, p.separation, self.collider, other.collider});
        }
    SendToObjects(self, other, [&](Component& c) {
        switch (phase) {
            case Phase::Enter: HookAccess::OnCollisionEnter(c, collision); break;
            case Phase::Stay: HookAccess::OnCollisionStay(c, collision); break;
            case Phase::Exit: HookAccess::OnCollisionExit(c, collision); break;
        }
    });
}

}  // namespace engine::detail
