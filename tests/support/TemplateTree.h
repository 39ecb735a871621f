#pragma once
#include <string>

#include "engine/core/Scene.h"

namespace testsupport {

// Builds an object tree written as template JSON straight into `scene` and starts it, so that a
// test sets registered fields by name exactly as a template file would. Null, and a test
// failure, when the text does not build.
engine::GameObject* BuildTree(engine::Scene& scene, const std::string& text);

}  // namespace testsupport
