/*
 * Turns template JSON into live objects in a scene, reporting a build error as a test failure.
 */
#include "support/TemplateTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/TemplateBuilder.h"

namespace testsupport {

engine::GameObject* BuildTree(engine::Scene& scene, const std::string& text) {
    std::string error;
    engine::TemplateBuilder builder(scene, "test", "Root");
    if (!builder.BuildTemplate(nlohmann::json::parse(text), error) || builder.Roots().empty()) {
        ADD_FAILURE() << error;
        // Drops whatever was built before the failure.
        builder.Discard();
        return nullptr;
    }
    engine::GameObject* root = builder.Roots().front();
    // The first root alone is activated and returned, once the whole tree is built.
    scene.ActivateTree(*root);
    return root;
}

}  // namespace testsupport
