/*
 * Gives UI tests a scene with a canvas and lets them drive the pointer frame by frame. Frame
 * stores a sample and steps the app, and the UI system reads that sample through the pointer
 * source during the step. Box and ImageBox place objects under the canvas, or under a given
 * parent.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/SceneFixture.h"

// A scene with a screen-space canvas, an event system and a pointer the test moves by hand.
class UiFixture : public testsupport::SceneFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    UiFixture() {
        ui.SetPointerSource([this] { return pointer; });
        canvasRect = &engine::RectTransform::Create(scene(), "Canvas", nullptr);
        canvas = &canvasRect->GetGameObject().AddComponent<engine::Canvas>();
        scene().CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A UI object of a size, centred at a point of the screen (its anchors and pivot in the middle).
    engine::RectTransform& Box(const std::string& name, glm::vec2 centre, glm::vec2 size, engine::Transform* parent = nullptr) {
        auto& rect = engine::RectTransform::Create(scene(), name, parent ? parent : canvasRect);
        // Anchored positions count from the parent's middle: on a 1080 by 1920 screen the centre
        // {270, 1500} becomes {-270, 540}. With a parent given, the centre is already such an
        // offset.
        if (!parent) rect.SetAnchoredPosition(centre - engine::Canvas::ScreenSize() * 0.5f);
        else rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return rect;
    }
    engine::Image& ImageBox(const std::string& name, glm::vec2 centre, glm::vec2 size, engine::Transform* parent = nullptr) {
        return Box(name, centre, size, parent).GetGameObject().AddComponent<engine::Image>();
    }

    void Frame(engine::PointerPhase phase, glm::vec2 at) {
        pointer = {phase, at};
        app.Step(kFrame);
    }
    // The closing None frame leaves the pointer up, so the next tap starts afresh.
    void Tap(glm::vec2 at) {
        Frame(engine::PointerPhase::Began, at);
        Frame(engine::PointerPhase::Ended, at);
        Frame(engine::PointerPhase::None, at);
    }
    bool OverUi(glm::vec2 at) { return engine::EventSystem::Current()->IsPointerOverUi(at); }

    engine::UiSystem& ui = app.AddSystem<engine::UiSystem>();
    engine::PointerSample pointer;
    engine::RectTransform* canvasRect = nullptr;
    engine::Canvas* canvas = nullptr;
};
