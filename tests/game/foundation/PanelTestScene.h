#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
struct LogCapture {
    std::vector<std::pair<engine::LogKind, std::string>> entries;
    int id = 0;
    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        Orin_GameFramework::GameDebug::needDebugLogShow = true;
        id = engine::Log::AddListener(
            [this](const std::string& text, const std::string&, engine::LogKind kind) { entries.emplace_back(kind, text); });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id);
        Orin_GameFramework::GameDebug::needDebugLogShow = false;
        engine::Log::SetEchoToStderr(true);
    }
    bool Has(engine::LogKind kind, const std::string& text) const {
        return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == kind && e.second == text; });
    }
};

// An application on a data folder of its own, with a screen-space canvas. Frames are 1/64 s,
// exact in binary, so that sums of frames land exactly on the durations tested.
class PanelScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    PanelScene() : dataDir(MakeDataDir()), app(engine::ApplicationOptions{dataDir, true}) {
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
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    engine::Scene& scene() { return app.GetScene(); }

    engine::RectTransform& Element(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::RectTransform::Create(scene(), name, parent ? parent : canvas);
    }
    TestPanel& Panel(const std::string& id, float show = -1.0f, float hide = -1.0f) {
        auto& panel = Element(id).GetGameObject().AddComponent<TestPanel>();
        panel.Configure(id, show, hide);
        return panel;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.Step(kFrame);
    }
    // Steps frames until `done` holds; the unscaled seconds stepped, or -1 past `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit = 5.0) {
        double stepped = 0.0;
        while (!done()) {
            if (stepped > limit) return -1.0;
            app.Step(kFrame);
            stepped += kFrame;
        }
        return stepped;
    }

    // Writes a file under the data folder, which then serves as the assets root.
    void WriteAsset(const std::string& path, const std::string& text) {
        const auto file = dataDir / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::SetRoot(dataDir / "assets");
    }

    std::vector<std::string> hooks;
    std::filesystem::path dataDir;
    engine::Application app;
    engine::RectTransform* canvas = nullptr;

private:
    static std::filesystem::path MakeDataDir() {
        char pattern[] = "/tmp/tarrowin-panels-XXXXXX";
        return mkdtemp(pattern);
    }
};

}  // namespace paneltest
