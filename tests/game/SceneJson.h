#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Scene.h"

namespace gametest {

// Builds an object tree written as template JSON straight into `scene` and starts it, so that a
// test sets registered fields by name exactly as a template file would.
inline engine::GameObject* BuildTree(engine::Scene& scene, const std::string& text) {
    std::string error;
    engine::TemplateBuilder builder(scene, "test", "Root");
    if (!builder.BuildTemplate(nlohmann::json::parse(text), error) || builder.Roots().empty()) {
        ADD_FAILURE() << error;
        builder.Discard();
        return nullptr;
    }
    engine::GameObject* root = builder.Roots().front();
    scene.ActivateTree(*root);
    return root;
}

}  // namespace gametest
