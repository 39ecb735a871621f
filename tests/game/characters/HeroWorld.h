/*
 * Builds a small headless-style game for hero checks and drives it frame by frame. The constructor
 * registers the types, makes the application and its systems, then fills the scene with managers
 * and a camera. A check adds boxes, calls SpawnHero, and only then uses the hero accessors, which
 * all read the object SpawnHero stored. Touches are fed in screen pixels, usually from OnScreen,
 * and each one is followed by a single frame so that the game acts on it before the check looks.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "GameTypes.h"
#include "characters/Hero.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "flow/PlayerControlAggregator.h"
#include "flow/SlowMotionManager.h"
#include "support/LogCapture.h"
#include "support/RecordingBackend.h"
#include "support/TempDir.h"
#include "weapons/SpiderWeb.h"

namespace herotest {

using Tarrowin::Characters::Hero;
using Tarrowin::Managers::PlayerControlAggregator;
using Tarrowin::Managers::SlowMotionManager;

using testsupport::RecordingBackend;

// A running game with the managers the hero talks to, an orthographic camera looking at the
// origin (192 reference pixels a unit) and touches fed by hand. Frames are 1/50 s: one physics
// step each at normal time, and at time scale 0.2 too (the step shrinks with it).
class HeroWorld {
public:
    // One frame's length in seconds, handed to the application with every step, so 50 frames make
    // one second of unscaled time.
    static constexpr double kFrame = 1.0 / 50.0;

    // The order matters: types are registered before the application exists and before any
    // template that names them is loaded, and the systems are added before the scene gets objects.
    HeroWorld() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        app = std::make_unique<engine::Application>(engine::Application::Options{data.Path(), true});
        input = &app->AddSystem<engine::InputSystem>();
        auto backend = std::make_unique<RecordingBackend>();
        // The plain pointer is taken before the move below, which empties `backend`. From then on
        // the audio system owns the backend, so `sounds` is only good while `app` lives.
        sounds = backend.get();
        app->AddSystem<engine::AudioSystem>(std::move(backend));
        auto& managers = Scene().CreateGameObject("Managers");
        slowMotion = &managers.AddComponent<SlowMotionManager>();
        gate = &managers.AddComponent<PlayerControlAggregator>();
        gate->SetAllowFromUI(true);  // the home screen's permission, given
        auto& cameraObject = Scene().CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Half the view's height in units: 5 gives a view 10 units high, and 10 times 192 pixels
        // is a reference height of 1920.
        camera->SetOrthographicSize(5);
    }
    // Ends the game while every other member still exists, so that nothing in its shutdown finds
    // the log capture or the data folder gone.
    ~HeroWorld() { app.reset(); }

    engine::Scene& Scene() { return app->GetScene(); }

    // Static level geometry on the layer "Wall".
    engine::GameObject& Box(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        // The collider is added with its default shape, and the size comes from the transform's
        // scale alone.
        auto& box = Scene().CreateGameObject(name);
        box.SetLayer(engine::Layers::NameToLayer("Wall"));
        box.GetTransform().SetPosition(centre);
        box.GetTransform().SetLocalScale(size);
        box.AddComponent<engine::BoxCollider>();
        return box;
    }

    // The game's hero template at `position`; `webs` keeps its hands' webs at hand for checks.
    Hero& SpawnHero(glm::vec3 position, bool webs = false) {
        // Spawning again makes `heroObject` point at the newer hero; an earlier one stays in the
        // scene but is no longer reached through the accessors.
        auto hero = engine::Resources::Load<engine::Template>("templates/characters/Hero");
        engine::GameObject* object = engine::Instantiate(hero);
        object->GetTransform().SetPosition(position);
        if (webs) {
            // The lookup goes by child name with no null check, so with `webs` set the template
            // must have both children, each with a SpiderWeb.
            leftWeb = object->GetTransform().Find("SpiderWebLeft")->GetGameObject().GetComponent<Tarrowin::Weapons::SpiderWeb>();
            rightWeb = object->GetTransform().Find("SpiderWebRight")->GetGameObject().GetComponent<Tarrowin::Weapons::SpiderWeb>();
        }
        heroObject = object;
        Step();  // its start
        return Player();
    }
    // Needs SpawnHero first, as do the accessors below: `heroObject` is null until then.
    Hero& Player() { return *heroObject->GetComponent<Hero>(); }
    glm::vec3 Position() { return heroObject->GetTransform().Position(); }
    glm::vec3 Centre() { return Position() + Hero::centerOffset; }
    engine::Rigidbody& Body() { return *heroObject->GetComponent<engine::Rigidbody>(); }
    engine::Animator& Anim() { return *heroObject->GetComponent<engine::Animator>(); }
    std::string State() { return Anim().GetCurrentAnimatorStateInfo(0).name; }
    engine::GameObject* Arrow() {
        // The name is that of an instantiated copy placed under the hero, so null here means that
        // no arrow hangs there at the moment.
        engine::Transform* arrow = heroObject->GetTransform().Find("DirectionArrow(Clone)");
        return arrow ? &arrow->GetGameObject() : nullptr;
    }
    // Drops the depth and gives the pixel position that Down, MoveTo and Up take.
    glm::vec2 OnScreen(glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); }

    void Step(int frames = 1) { app->StepFrames(frames, kFrame); }
    void StepSeconds(double seconds) { app->StepSeconds(seconds, kFrame); }
    // Until the flight ends (at most `seconds`).
    void Fly(double seconds = 10.0) {
        // The flight is tested before each step, so a hero at rest costs no frame. With the
        // default 10 s the loop stops after 10 / 0.02 = 500 frames even if the hero still moves.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && Player().IsMoving(); ++i) Step();
    }
    void Down(glm::vec2 at) {
        // The event is handed over first and the frame run after it, so on return the game has had
        // one frame to answer the touch.
        input->PointerDown(at);
        Step();
    }
    void MoveTo(glm::vec2 at) {
        input->PointerMove(at);
        Step();
    }
    void Up(glm::vec2 at) {
        input->PointerUp(at);
        Step();
    }

    // Declared before `app`, as is the log capture, because members are built in this order and
    // the application is given this folder's path.
    testsupport::TempDir data;
    testsupport::LogCapture log;
    std::unique_ptr<engine::Application> app;
    engine::InputSystem* input = nullptr;
    RecordingBackend* sounds = nullptr;
    SlowMotionManager* slowMotion = nullptr;
    PlayerControlAggregator* gate = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* heroObject = nullptr;
    Tarrowin::Weapons::SpiderWeb* leftWeb = nullptr;
    Tarrowin::Weapons::SpiderWeb* rightWeb = nullptr;
};

// Compares axis by axis, so the tolerance is not a distance: with 0.1, an error of 0.09 on all
// three axes passes although the points are about 0.16 apart.
inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace herotest
