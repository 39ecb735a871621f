/*
 * Restarts an application once with clearing and once without, and checks which saved keys
 * survive. Values are written before the restart, in the quit hook and in the destroy hook, so
 * both runs cover writes made on the way out.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/storage/Prefs.h"
#include "support/SavedPrefs.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// Keeps a value in memory and writes it back on its way out.
class Keeper : public Component {
protected:
    void OnApplicationQuit() override { Prefs().SetInt("kept", 7); }
    void OnDestroy() override {
        Prefs().SetInt("destroyed", 1);
        Prefs().Save();
    }
};
}  // namespace

TEST(Application, ARestartEndsTheFrameAndAClearingOneLeavesNothingWrittenOnTheWayOut) {
    for (bool clear : {false, true}) {
        testsupport::TempDir data;
        {
            Application app(Application::Options{data.Path(), true});
            EXPECT_FALSE(Application::DeveloperTools()) << "off unless asked for";
            app.GetScene().CreateGameObject("Keeper").AddComponent<Keeper>();
            Prefs().SetInt("progress", 3);
            app.Step(1.0 / 64);
            // A restart is only a request at this point; the next Step carries it out and ends
            // play.
            Application::Restart(clear);
            EXPECT_TRUE(app.Restarting());
            EXPECT_TRUE(Application::IsPlaying()) << "the frame runs to its end";
            app.Step(1.0 / 64);
            EXPECT_FALSE(Application::IsPlaying());
        }
        // Opened after the application has left its scope, so late writes are in. A plain restart
        // keeps the three keys, a clearing one none.
        auto saved = testsupport::OpenSaved(data.Path());
        for (const char* key : {"progress", "kept", "destroyed"})
            EXPECT_EQ(saved->HasKey(key), !clear) << key << " clear " << clear;
    }
}
