/*
 * Gives physics tests a scene they can fill in a few lines and a record of the contacts that
 * follow. Make, Box and Sphere place objects, Record puts a ContactRecorder on one, and
 * StepPhysics then moves the clock on by fixed steps. Callbacks raised during those steps append
 * lines to the fixture's one shared journal, which TakeJournal hands over and empties. Recorders
 * hold a plain pointer to that journal, so the fixture has to outlive their callbacks.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "support/SceneFixture.h"

namespace physics_test {

// Writes every contact callback its object hears as "<object> <Callback> <other object>".
class ContactRecorder : public engine::Component {
public:
    // Not owned. While it is null, Write drops the line, but collisions still fills up.
    std::vector<std::string>* journal = nullptr;
    std::vector<engine::Collision> collisions;  // copies of what OnCollisionEnter saw

protected:
    void OnCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        Write("CollisionEnter", c.gameObject->Name());
    }
    void OnCollisionStay(const engine::Collision& c) override { Write("CollisionStay", c.gameObject->Name()); }
    void OnCollisionExit(const engine::Collision& c) override { Write("CollisionExit", c.gameObject->Name()); }
    void OnTriggerEnter(engine::Collider& other) override { Write("TriggerEnter", other.GetGameObject().Name()); }
    void OnTriggerStay(engine::Collider& other) override { Write("TriggerStay", other.GetGameObject().Name()); }
    void OnTriggerExit(engine::Collider& other) override { Write("TriggerExit", other.GetGameObject().Name()); }

private:
    void Write(const char* what, const std::string& other) {
        if (journal) journal->push_back(GetGameObject().Name() + " " + what + " " + other);
    }
};

// A scene on the injected clock, with one physics step per frame.
class PhysicsFixture : public testsupport::SceneFixture {
protected:
    std::vector<std::string> journal;

    // The position is in world space even with a parent, because the object is parented first and
    // SetPosition is applied afterwards.
    engine::GameObject& Make(const std::string& name, const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene().CreateGameObject(name, parent);
        go.GetTransform().SetPosition(position);
        return go;
    }
    static void SetLayer(engine::GameObject& go, const char* layer) { go.SetLayer(engine::Layers::NameToLayer(layer)); }

    engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             const char* layer = "Default", engine::Transform* parent = nullptr) {
        engine::GameObject& go = Make(name, position, parent);
        SetLayer(go, layer);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    engine::SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius,
                                   const char* layer = "Default", engine::Transform* parent = nullptr) {
        engine::GameObject& go = Make(name, position, parent);
        SetLayer(go, layer);
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
    // Call this before the steps whose contacts matter; nothing is recorded for steps already
    // taken.
    ContactRecorder& Record(engine::GameObject& go) {
        auto& r = go.AddComponent<ContactRecorder>();
        r.journal = &journal;
        return r;
    }
    // One frame of exactly one fixed step.
    void StepPhysics(int steps = 1) {
        // The frame time equals the fixed step, so a test can count physics steps by counting
        // calls. One long frame of several steps would lose that match.
        for (int i = 0; i < steps; ++i) app.Step(engine::Time::FixedDeltaTime());
    }
    // The journal since the last call.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> taken;
        // Swapping empties the member in place, so the address held by the recorders stays valid.
        taken.swap(journal);
        return taken;
    }
};

}  // namespace physics_test
