#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/RecordingBackend.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 64;

}  // namespace

TEST(AudioClip, EverySoundOfTheGameIsThere) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"ButtonClick", 0.02f, 0.2f},   {"HeroKick", 0.05f, 0.5f},    {"HeroDeath", 0.2f, 1.5f},
        {"EnemyHit", 0.05f, 0.5f},      {"Victory", 0.3f, 2.0f},      {"Defeat", 0.3f, 2.0f},
        {"GlassBreak", 0.1f, 1.0f},     {"WoodBreak", 0.1f, 1.0f},    {"GateRetract", 0.1f, 1.0f},
        {"SpiderWebShoot", 0.05f, 0.5f}, {"BombExplosion", 0.3f, 2.0f}, {"BombThrow", 0.1f, 1.0f},
        {"CoinCollect", 0.1f, 0.6f},    {"Music", 8.0f, 60.0f},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(std::string("audio/") + c.name + ".wav");
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
        EXPECT_EQ(AudioClip::Load(std::string("audio/") + c.name + ".wav"), clip);  // shared while alive
    }
}

TEST(AudioClip, MissingFileLogsAndGivesNone) {
    testsupport::LogCapture log{LogKind::Error};
    EXPECT_EQ(AudioClip::Load("audio/NoSuchSound.wav"), nullptr);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("NoSuchSound.wav"), std::string::npos);
}

TEST(AudioSource, PlaysForTheClipLengthOnRealTime) {
    testsupport::TestApplication app;
    app.AddSystem<AudioSystem>(std::make_unique<SilentAudioBackend>());
    auto& source = app.GetScene().CreateGameObject("Music").AddComponent<AudioSource>();
    auto clip = AudioClip::Load("audio/Victory.wav");
    source.SetClip(clip);
    Time::SetTimeScale(0.0f);  // a paused game still plays its sounds out
    source.Play();
    app.StepSeconds(clip->Length() - 0.05, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    app.StepSeconds(0.1, kFrame);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    app.StepSeconds(clip->Length() * 3, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());  // muted is still playing
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    Time::SetTimeScale(1.0f);
}

TEST(AudioSource, BackendHearsVolumeMuteOneShotsAndDisable) {
    testsupport::TestApplication app;
    auto* backend = new testsupport::RecordingBackend();
    app.AddSystem<AudioSystem>(std::unique_ptr<AudioBackend>(backend));
    GameObject& go = app.GetScene().CreateGameObject("Effects");
    auto& source = go.AddComponent<AudioSource>();
    source.SetVolume(0.5f);
    source.SetClip(AudioClip::Load("audio/Music.wav"));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(AudioClip::Load("audio/CoinCollect.wav"), 0.5f);
    EXPECT_EQ(backend->Lines(), (std::vector<std::string>{"Music loop 0.500000", "CoinCollect 0.250000"}));
    source.SetMute(true);
    EXPECT_EQ(backend->volumes, (std::vector<std::pair<AudioBackend::Voice, float>>{{1, 0.0f}, {2, 0.0f}}));
    go.SetActive(false);  // disabling stops everything it plays
    EXPECT_EQ(backend->stopped, (std::vector<AudioBackend::Voice>{1, 2}));
    EXPECT_FALSE(source.IsPlaying());
    backend->played.clear();
    source.SetPlayOnAwake(true);
    go.SetActive(true);  // plays its clip again when enabled
    EXPECT_EQ(backend->Lines(), (std::vector<std::string>{"Music loop 0.000000"}));
}
