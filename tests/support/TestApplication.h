#pragma once
#include "engine/app/Application.h"
#include "support/TempDir.h"

namespace testsupport {

// A headless application whose data folder (prefs.db and the persistent data) is the test's
// own, never the player's: tests run side by side and must not share a saved file. The
// testing tools are on, as in a developer's run.
class TestApplication : private TempDir, public engine::Application {
public:
    TestApplication();
};

}  // namespace testsupport
