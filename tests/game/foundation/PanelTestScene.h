#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameDebug.h"
#include "foundation/UIPanel.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace paneltest {

// A panel that writes its hooks into a shared log.
class TestPanel : public Framework::UIPanel {
public:
    static inline std::vector<std::string>* hooks = nullptr;

    void Configure(std::string id, float show = -1.0f, float hide = -1.0f) {
        m_PanelId = std::move(id);
        m_ShowDuration = show;
        m_HideDuration = hide;
    }
    static void Register(engine::TypeRegistry& registry) {
        registry.Register<TestPanel>("paneltest::TestPanel").Base<Framework::UIPanel>();
    }

protected:
    void OnPanelAwake() override { Note("Awake"); }
    void OnPanelOpen() override { Note("Open"); }
    void OnPanelOpenComplete() override { Note("OpenComplete"); }
    void OnPanelClose() override { Note("Close"); }
    void OnPanelCloseComplete() override { Note("CloseComplete"); }

private:
    void Note(const char* hook) {
        if (hooks) hooks->push_back(PanelId() + "." + hook);
    }
};

// Log entries of a test, with GameDebug switched on so the managers' messages are seen.
struct DebugLogCapture : testsupport::LogCapture {
    DebugLogCapture() { Orin_GameFramework::GameDebug::needDebugLogShow = true; }
    ~DebugLogCapture() { Orin_GameFramework::GameDebug::needDebugLogShow = false; }
};

// An application on a data folder of its own, with a screen-space canvas. Frames are 1/64 s,
// exact in binary, so that sums of frames land exactly on the durations tested.
class PanelScene : public testsupport::SceneFixture {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    PanelScene() : SceneFixture(kFrame) {
        auto& registry = engine::TypeRegistry::Instance();
        engine::RegisterEngineTypes(registry);
        Tarrowin::RegisterGameTypes(registry);
        TestPanel::Register(registry);
        TestPanel::hooks = &hooks;
        canvas = &engine::RectTransform::Create(scene(), "Canvas", nullptr);
        canvas->GetGameObject().AddComponent<engine::Canvas>();
        app.Step(kFrame);  // a frame behind us, as in a running game
    }
    ~PanelScene() override {
        TestPanel::hooks = nullptr;
        app.Shutdown();
        engine::Resources::SetRoot(TARROWIN_ASSETS_DIR);
    }

    engine::RectTransform& Element(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::RectTransform::Create(scene(), name, parent ? parent : canvas);
    }
    TestPanel& Panel(const std::string& id, float show = -1.0f, float hide = -1.0f) {
        auto& panel = Element(id).GetGameObject().AddComponent<TestPanel>();
        panel.Configure(id, show, hide);
        return panel;
    }

    double SecondsUntil(const std::function<bool()>& done, double limit = 5.0) { return SceneFixture::SecondsUntil(done, limit); }

    // Writes a file under the data folder, which then serves as the assets root.
    void WriteAsset(const std::string& path, const std::string& text) {
        const auto file = data.Path() / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::SetRoot(data.Path() / "assets");
    }

    std::vector<std::string> hooks;
    engine::RectTransform* canvas = nullptr;
};

}  // namespace paneltest
