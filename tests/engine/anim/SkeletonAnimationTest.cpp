/*
 * Plays skeleton animations that are drawn as sprites and checks their timing and their look. Both
 * tests write small pictures into a scratch assets folder, parse skeleton JSON that names them,
 * step the application by fixed fractions of a second and read the results from the track, the
 * sprite renderer and the transform. The asset root is shared by the whole process, so each test
 * sets it before the data is loaded and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

#include <filesystem>


using namespace engine;

TEST(SkeletonAnimation, TracksPlaySetAndQueuedAnimations) {
    testsupport::TestApplication app;
    auto& skeleton = app.GetScene().CreateGameObject("DeadZone").AddComponent<SkeletonAnimation>();
    // The stand-in picture, in a scratch assets folder.
    const testsupport::TempDir folder;
    const auto& root = folder.Path();
    std::filesystem::create_directories(root / "sprites");
    // Two by two pixels at four bytes each make the 16 bytes; the width of 2 is what later
    // identifies the picture.
    PixelImage picture{2, 2, std::vector<std::uint8_t>(16, 200)};
    ASSERT_TRUE(picture.WritePng(root / "sprites" / "deadzone.png"));
    Resources::SetRoot(root);
    skeleton.SetSkeletonData(SkeletonData::Parse(
        R"({"sprite": "sprites/deadzone.png", "animations": [{"name": "idle", "duration": 1.0},
            {"name": "gongji1", "duration": 0.5}, {"name": "gongji2", "duration": 0.75}]})", "test skeleton"));
    // The sprite has to be loaded by this point, as the scratch folder is no longer the root when
    // the renderer is checked.
    Resources::SetRoot(TARROWIN_ASSETS_DIR);
    // The test never adds a renderer; the skeleton component provides its own.
    auto* drawn = skeleton.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(drawn && drawn->GetSprite()) << "drawn as a sprite";
    EXPECT_EQ(drawn->GetSprite()->GetTexture()->Width(), 2);
    EXPECT_EQ(skeleton.AnimationName(), "");

    auto first = skeleton.AnimationState().SetAnimation(0, "gongji1", false);
    ASSERT_TRUE(first);
    auto queued = skeleton.AnimationState().AddAnimation(0, "gongji2", true, 0.0f);
    ASSERT_TRUE(queued);
    // A delay of zero does not mean at once: it is replaced by the length of the entry before it,
    // here the 0.5 s of gongji1.
    EXPECT_EQ(queued->Delay(), 0.5f) << "starts when the one before it ends";
    app.StepFrames(16, 1.0 / 64.0);  // 0.25 s
    EXPECT_EQ(skeleton.AnimationName(), "gongji1");
    app.StepFrames(24, 1.0 / 64.0);  // 0.625 s
    EXPECT_EQ(skeleton.AnimationName(), "gongji2");
    // 40 frames are 0.625 s, and gongji2 took over at 0.5 s, so its own track has run for 0.125 s.
    EXPECT_FLOAT_EQ(skeleton.AnimationState().GetCurrent(0)->TrackTime(), 0.125f);
    app.StepFrames(64, 1.0 / 64.0);
    EXPECT_EQ(skeleton.AnimationName(), "gongji2");
    // Track time keeps growing to 1.125 s, while animation time wraps at the clip's 0.75 s and
    // gives 0.375 s.
    EXPECT_FLOAT_EQ(skeleton.AnimationState().GetCurrent(0)->AnimationTime(), 1.125f - 0.75f);

    // The failures below are expected, so their messages are kept out of the test output until the
    // echo is switched back on.
    Log::SetEchoToStderr(false);
    EXPECT_FALSE(skeleton.AnimationState().SetAnimation(0, "gongji9", true));
    EXPECT_EQ(skeleton.AnimationName(), "gongji2") << "an unknown name changes nothing";
    // Setting the name alone starts the animation on track 0 as a loop.
    skeleton.SetAnimationName("idle");
    EXPECT_TRUE(skeleton.AnimationState().GetCurrent(0)->Loop());
    EXPECT_EQ(SkeletonData::Parse(R"({"animations": [{"name": "x", "duration": -1}]})", "bad"), nullptr);
    Log::SetEchoToStderr(true);
}

// Each loop draws itself: its own pictures in turn, its tint and its motion about the rest pose,
// so loops of one skeleton differ on screen.
TEST(SkeletonAnimation, LoopsShowTheirOwnPicturesTintAndMotion) {
    testsupport::TestApplication app;
    const testsupport::TempDir folder;
    const auto& root = folder.Path();
    std::filesystem::create_directories(root / "sprites");
    for (int i = 0; i < 3; ++i) {
        // The pictures are 1, 2 and 3 pixels wide, so the width of the drawn texture tells which
        // one is showing.
        PixelImage picture{i + 1, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(4 * (i + 1)), 200)};
        ASSERT_TRUE(picture.WritePng(root / "sprites" / ("f" + std::to_string(i) + ".png")));
    }
    Resources::SetRoot(root);
    auto& object = app.GetScene().CreateGameObject("Hazard");
    // This is the rest position: the bob is added to y = 2 and must vanish again when another
    // animation takes over.
    object.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    skeleton.SetSkeletonData(SkeletonData::Parse(
        R"({"sprite": "sprites/f0.png", "animations": [
            {"name": "calm", "duration": 1.0, "frames": ["sprites/f0.png", "sprites/f1.png"], "color": "#FF000080", "bob": 0.5},
            {"name": "snap", "duration": 0.4, "frames": ["sprites/f2.png"], "pulse": 0.25, "sway": 10}]})", "test skeleton"));
    auto* drawn = skeleton.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(drawn);
    // Returns 0 when there is no sprite, a width none of the pictures has.
    const auto width = [&] { return drawn->GetSprite() ? drawn->GetSprite()->GetTexture()->Width() : 0; };

    skeleton.AnimationState().SetAnimation(0, "calm", true);
    app.StepFrames(16, 1.0 / 64.0);  // a quarter of the loop: first picture, top of the bob
    EXPECT_EQ(width(), 1);
    // Two pictures share the one-second loop, half a second each, so 0.25 s still shows the first.
    // The bob peaks a quarter of the way through: 2.0 + 0.5 = 2.5.
    EXPECT_NEAR(object.GetTransform().LocalPosition().y, 2.5f, 1e-3f);
    EXPECT_NEAR(drawn->Color().r, 1.0f, 1e-3f);
    // The last two hex digits of the colour are alpha: 80 is 128 of 255.
    EXPECT_NEAR(drawn->Color().a, 128.0f / 255.0f, 1e-3f);
    app.StepFrames(24, 1.0 / 64.0);  // 0.625 s: the second picture
    EXPECT_EQ(width(), 2);
    app.StepFrames(24, 1.0 / 64.0);  // 1.0 s: wrapped round to the first
    EXPECT_EQ(width(), 1);

    skeleton.AnimationState().SetAnimation(0, "snap", true);
    // Six frames of 1/60 s are 0.1 s, a quarter of the 0.4 s loop, where pulse and sway peak:
    // scale 1 + 0.25 and a turn of 10 degrees.
    app.StepFrames(6, 1.0 / 60.0);  // 0.1 s, a quarter of the snap
    Resources::SetRoot(TARROWIN_ASSETS_DIR);
    EXPECT_EQ(width(), 3);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.25f, 1e-2f);
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 10.0f, 0.2f);
    EXPECT_NEAR(object.GetTransform().LocalPosition().y, 2.0f, 1e-3f) << "the bob belonged to the other loop";

    Log::SetEchoToStderr(false);
    // Name and duration are valid in each text, so the rejection must come from the one field of
    // the wrong type.
    const char* broken[] = {R"({"animations": [{"name": "x", "duration": 1, "frames": "a"}]})",
                            R"({"animations": [{"name": "x", "duration": 1, "color": "red"}]})",
                            R"({"animations": [{"name": "x", "duration": 1, "sway": "big"}]})"};
    for (const char* text : broken) EXPECT_EQ(SkeletonData::Parse(text, "bad"), nullptr) << text;
    Log::SetEchoToStderr(true);
}
