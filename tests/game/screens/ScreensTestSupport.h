/*
 * Shared ground for the screen tests. ScreensSdkFixture brings up the SDK on an adapter that
 * records calls and holds rewarded videos until the test answers them. ScreensFixture adds the UI
 * services and a canvas, on which Screen() instantiates real templates. A test then finds objects
 * by name, presses buttons, moves time forward in fixed frames and reads what the adapter
 * recorded. Static state that outlives a test, such as the time scale and the tracking data, is
 * put back in TearDown().
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/TrackPoint.h"
#include "foundation/UIPanelFaderService.h"
#include "foundation/UIShowManager.h"
#include "support/sdk/SdkFixture.h"

namespace screenstest {

// A text value of a record, or "" when the key is missing or not a text.
inline std::string Str(const Korvo::KVItems& items, std::string_view key) {
    const Korvo::KVValue* value = items.Find(key);
    // get_if gives null for a value of another type, so a number under this key also reads as "".
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
}

// An adapter whose rewarded videos answer only when the test says so.
struct VideoAdapter : testsupport::FakeAdapter {
    // The adapter is registered by type and not handed over by the test, so its constructor leaves
    // the way back to it here.
    static inline VideoAdapter* current = nullptr;
    VideoAdapter() { current = this; }
    ~VideoAdapter() override {
        // Clears the pointer only if it still names this object; a newer adapter may have replaced
        // it before the older one is destroyed.
        if (current == this) current = nullptr;
    }
    struct Pending {
        std::string scene;
        Korvo::Action success, failure;
    };
    // Entries stay after they are answered, so an index keeps its meaning: the second video of a
    // test is 1 even when 0 is done.
    std::vector<Pending> pending;
    void ShowVideo(const std::string& scene, Korvo::Action success, Korvo::Action failure) override {
        calls.push_back("ShowVideo " + scene);
        pending.push_back({scene, std::move(success), std::move(failure)});
    }
    void OpenReview() override { calls.push_back("OpenReview"); }
    void Answer(std::size_t index, bool ok) {
        // Works on a copy, because a callback may ask for another video, and the push_back in
        // ShowVideo() can move the vector's elements. at() throws for an index that was never
        // requested.
        auto p = pending.at(index);
        if (ok && p.success) p.success();
        if (!ok && p.failure) p.failure();
    }
    int Count(const std::string& call) const {
        int n = 0;
        // Compares whole strings, so a video counts only when its scene is part of the text, as in
        // "ShowVideo skill_get".
        for (const auto& c : calls) n += c == call;
        return n;
    }
    // The tracked records of one event, in order.
    std::vector<Korvo::KVItems> Records(const std::string& event) const {
        std::vector<Korvo::KVItems> out;
        for (const auto& [name, items] : tracked)
            if (name == event) out.push_back(items);
        return out;
    }
};

// The SDK on the adapter above, with the engine's and the game's types registered. Frames are
// 1/64 s, exact in binary.
class ScreensSdkFixture : public testsupport::SdkFixture {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override {
        SdkFixture::SetUp();
        // The adapter type is registered before the app opens and the channel is set before the
        // SDK is asked for, so that the SDK comes up on VideoAdapter.
        RegisterAdapter<VideoAdapter>("Korvo.MovraGoogleSdk");
        Open();
        SetChannel(Korvo::AppChannel::MovraGoogle);
        Sdk();
        auto& registry = engine::TypeRegistry::Instance();
        engine::RegisterEngineTypes(registry);
        Tarrowin::RegisterGameTypes(registry);
        // Static data that would otherwise carry over from an earlier test; TearDown() clears it
        // again.
        Tarrowin::Managers::TrackPoint::firebaseData = Tarrowin::Managers::NewFireBase{};
    }
    void TearDown() override {
        // The scale is static, so a test that slowed or stopped time would affect the next one.
        engine::Time::SetTimeScale(1.0f);
        Tarrowin::Managers::TrackPoint::firebaseData = Tarrowin::Managers::NewFireBase{};
        SdkFixture::TearDown();
    }
};

// A running game with the UI services and a canvas; screens are made from their real templates.
class ScreensFixture : public ScreensSdkFixture {
protected:
    void SetUp() override {
        ScreensSdkFixture::SetUp();
        scene().CreateGameObject("UIShowManager").AddComponent<UIShowManager>();
        scene().CreateGameObject("Fader").AddComponent<::Framework::UIPanelFaderService>();
        canvas = &engine::RectTransform::Create(scene(), "Canvas", nullptr);
        canvas->GetGameObject().AddComponent<engine::Canvas>();
        Frames(1);
    }

    engine::Scene& scene() { return app->GetScene(); }
    // Valid only while an adapter exists, which means after the SDK has been brought up in
    // SetUp().
    VideoAdapter& Ads() { return *VideoAdapter::current; }

    // Instantiates a template under the canvas and returns the T on its root object; a T further
    // down the tree is not found. The returned component belongs to the scene.
    template <class T> T& Screen(const std::string& templatePath) {
        auto source = engine::Resources::Load<engine::Template>(templatePath);
        EXPECT_TRUE(source) << templatePath;
        engine::GameObject* go = engine::Instantiate(source, canvas);
        T* component = go->GetComponent<T>();
        EXPECT_NE(component, nullptr);
        return *component;
    }
    engine::GameObject& Find(const std::string& name) {
        // The search takes in inactive objects, so hidden panels can be found too. It does not
        // stop at the first match: with duplicate names the last one visited wins. Objects without
        // a RectTransform are not seen.
        engine::GameObject* go = nullptr;
        for (auto* rect : scene().FindObjectsOfType<engine::RectTransform>(true))
            if (rect->GetGameObject().Name() == name) go = &rect->GetGameObject();
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    bool Press(const std::string& name) { return engine::PressButton(name); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Step(kFrame);
    }
    // Steps frames until `done` holds; the seconds stepped, or -1 past `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit = 10.0) {
        double stepped = 0.0;
        // The condition is asked before the first step, so one that already holds gives 0. The
        // limit is compared with > and may be passed by one frame before -1 is returned.
        while (!done()) {
            if (stepped > limit) return -1.0;
            Frames(1);
            stepped += kFrame;
        }
        return stepped;
    }
    // Rounds to the nearest whole frame: 1.1 seconds is 70.4 frames and becomes 70, or 1.09375
    // seconds.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::RectTransform* canvas = nullptr;
};

}  // namespace screenstest
