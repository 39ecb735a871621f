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
    PixelImage picture{2, 2, std::vector<std::uint8_t>(16, 200)};
    ASSERT_TRUE(picture.WritePng(root / "sprites" / "deadzone.png"));
    Resources::SetRoot(root);
    skeleton.SetSkeletonData(SkeletonData::Parse(
        R"({"sprite": "sprites/deadzone.png", "animations": [{"name": "idle", "duration": 1.0},
            {"name": "gongji1", "duration": 0.5}, {"name": "gongji2", "duration": 0.75}]})", "test skeleton"));
    Resources::SetRoot(TARROWIN_ASSETS_DIR);
    auto* drawn = skeleton.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(drawn && drawn->GetSprite()) << "drawn as a sprite";
    EXPECT_EQ(drawn->GetSprite()->GetTexture()->Width(), 2);
    EXPECT_EQ(skeleton.AnimationName(), "");

    auto first = skeleton.AnimationState().SetAnimation(0, "gongji1", false);
    ASSERT_TRUE(first);
    auto queued = skeleton.AnimationState().AddAnimation(0, "gongji2", true, 0.0f);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->Delay(), 0.5f) << "starts when the one before it ends";
    app.StepFrames(16, 1.0 / 64.0);  // 0.25 s
    EXPECT_EQ(skeleton.AnimationName(), "gongji1");
    app.StepFrames(24, 1.0 / 64.0);  // 0.625 s
    EXPECT_EQ(skeleton.AnimationName(), "gongji2");
    EXPECT_FLOAT_EQ(skeleton.AnimationState().GetCurrent(0)->TrackTime(), 0.125f);
    app.StepFrames(64, 1.0 / 64.0);
    EXPECT_EQ(skeleton.AnimationName(), "gongji2");
    EXPECT_FLOAT_EQ(skeleton.AnimationState().GetCurrent(0)->AnimationTime(), 1.125f - 0.75f);

    Log::SetEchoToStderr(false);
    EXPECT_FALSE(skeleton.AnimationState().SetAnimation(0, "gongji9", true));
    EXPECT_EQ(skeleton.AnimationName(), "gongji2") << "an unknown name changes nothing";
    skeleton.SetAnimationName("idle");
    EXPECT_TRUE(skeleton.AnimationState().GetCurrent(0)->Loop());
    EXPECT_EQ(SkeletonData::Parse(R"({"animations": [{"name": "x", "duration": -1}]})", "bad"), nullptr);
    Log::SetEchoToStderr(true);
}
