#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/RecordingBackend.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using namespace engine;

namespace {

// A power of two, so the frame length is exact in binary and many steps add up without rounding
// drift.
constexpr double kFrame = 1.0 / 64;

// Low byte first, as WAV wants it: U16(22050), 0x5622, gives the bytes 22 56. The braces build the
// string from two chars, so zero bytes are kept.
std::string U16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Two 16-bit halves, the low one first: U32(22050) gives 22 56 00 00.
std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

// Writes a WAV file: the format chunk's body, the chunks between it and the data, and a data
// chunk that claims `claimed` bytes and holds `held` bytes of `sample`.
std::string WriteWav(const std::filesystem::path& file, const std::string& format, const std::string& between,
                     std::uint32_t claimed, std::size_t held, char sample) {
    // The RIFF size stays 0, so a length that comes out right can't have been taken from it.
    const std::string bytes = "RIFF" + U32(0) + "WAVEfmt " + U32(static_cast<std::uint32_t>(format.size())) + format + between +
                              "data" + U32(claimed) + std::string(held, sample);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

}  // namespace

TEST(AudioClip, EverySoundOfTheGameIsThere) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    // The ranges are loose on purpose of the check: they catch an empty or badly cut file, not a
    // small change to a sound.
    const Case cases[] = {
        {"ButtonClick", 0.02f, 0.2f}, {"HeroKick", 0.05f, 0.5f},       {"HeroDeath", 0.2f, 1.5f},     {"EnemyHit", 0.05f, 0.5f},
        {"Victory", 0.3f, 2.0f},      {"Defeat", 0.3f, 2.0f},          {"GlassBreak", 0.1f, 1.0f},    {"WoodBreak", 0.1f, 1.0f},
        {"GateRetract", 0.1f, 1.0f},  {"SpiderWebShoot", 0.05f, 0.5f}, {"BombExplosion", 0.3f, 2.0f}, {"BombThrow", 0.1f, 1.0f},
        {"CoinCollect", 0.1f, 0.6f},  {"Music", 8.0f, 60.0f},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(std::string("audio/") + c.name + ".wav");
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
        // `clip` is still held here, so the second Load must give the very same object.
        EXPECT_EQ(AudioClip::Load(std::string("audio/") + c.name + ".wav"), clip);  // shared while alive
    }
}

// The length comes from the header where it can (plain PCM), else from SDL reading the file;
// either way as long as the samples there are.
TEST(AudioClip, TheLengthIsThatOfTheSamplesInTheFile) {
    testsupport::TempDir dir;
    auto wav = [&](const char* name, unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits, std::uint32_t claimed,
                   std::size_t held, bool extra) {
        // The 16 bytes of a plain format chunk: tag, channels, rate, bytes a second, bytes a
        // frame, bits a sample. Mono 16-bit at 22050 gives 44100 bytes a second and 2 a frame.
        const std::string format = U16(tag) + U16(channels) + U32(rate) + U32(rate * channels * bits / 8) +
                                   U16(channels * bits / 8) + U16(bits);
        // An odd-sized chunk and its pad byte may come before the data.
        const std::string between = extra ? std::string("LIST\x03\0\0\0abc\0", 12) : std::string();
        return WriteWav(dir.Path() / name, format, between, claimed, held, '\0');
    };
    struct Case {
        const char* what;
        std::string file;
        float seconds;
        int frequency, channels;
    };
    // Seconds are bytes held over bytes a second: 4410 / 44100 = 0.1, 4410 / 22050 = 0.2, 2000 /
    // 16000 = 0.125 (not the 10000 claimed), 17640 / 176400 = 0.1.
    const Case cases[] = {
        {"16-bit mono", wav("a.wav", 1, 1, 22050, 16, 4410, 4410, false), 0.1f, 22050, 1},
        {"8-bit stereo after another chunk", wav("b.wav", 1, 2, 11025, 8, 4410, 4410, true), 0.2f, 11025, 2},
        {"a data chunk claiming more than is there", wav("c.wav", 1, 1, 8000, 16, 10000, 2000, false), 0.125f, 8000, 1},
        {"float samples, read by SDL", wav("d.wav", 3, 1, 44100, 32, 17640, 17640, false), 0.1f, 44100, 1},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::Load(c.file);
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-6f) << c.what;
        EXPECT_EQ(clip->Frequency(), c.frequency) << c.what;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
    }
}

// IMA ADPCM (the music) is measured in whole blocks, as SDL decodes it: a truncated last block
// plays nothing and the fact chunk is not consulted. The frame counts are SDL's own answers.
TEST(AudioClip, AnAdpcmLengthIsThatOfItsWholeBlocks) {
    auto music = AudioClip::Load("audio/Music.wav");
    ASSERT_NE(music, nullptr);
    // 705600 frames at 22050 a second are 32 seconds. Compared exactly, as both sides are the same
    // division of whole numbers.
    EXPECT_EQ(music->Length(), 705600.0f / 22050.0f);
    EXPECT_EQ(music->Frequency(), 22050);
    EXPECT_EQ(music->Channels(), 1);

    testsupport::TempDir dir;
    int made = 0;
    auto wav = [&](unsigned channels, unsigned blockAlign, unsigned samplesPerBlock, std::size_t held, long fact) {
        // The format chunk goes on past the plain 16 bytes: a 2 for the size of the extra part,
        // then the frames a block.
        const std::string format =
            U16(0x11) + U16(channels) + U32(22050) + U32(11100) + U16(blockAlign) + U16(4) + U16(2) + U16(samplesPerBlock);
        // A negative `fact` leaves the chunk out.
        const std::string between = fact >= 0 ? "fact" + U32(4) + U32(static_cast<std::uint32_t>(fact)) : std::string();
        // The running number gives each case a file of its own, so no case overwrites another's.
        return WriteWav(dir.Path() / ("adpcm" + std::to_string(made++) + ".wav"), format, between,
                        static_cast<std::uint32_t>(held), held, '\x37');
    };
    struct Case {
        const char* what;
        std::string file;
        int frames, channels;
    };
    // A mono block of 616 bytes has a 4-byte header holding one sample, then 612 bytes of two
    // samples each: 1 + 1224 = 1225, and three blocks give 3675. In stereo the header takes 8 of
    // 1024 bytes, and the 1016 left hold 1016 frames: 1017 a block, 2034 for two. With 1000 frames
    // stated the blocks count as 1000 each; with 0 the figure is worked out from the block size.
    const Case cases[] = {
        {"three mono blocks", wav(1, 616, 1225, 616 * 3, -1), 3675, 1},
        {"a truncated last block", wav(1, 616, 1225, 616 * 3 + 100, -1), 3675, 1},
        {"less than a block", wav(1, 616, 1225, 100, -1), 0, 1},
        {"a fact chunk claiming fewer frames", wav(1, 616, 1225, 616 * 3, 2000), 3675, 1},
        {"blocks not filled", wav(1, 616, 1000, 616 * 3, -1), 3000, 1},
        {"frames a block left to the format", wav(1, 616, 0, 616 * 3, -1), 3675, 1},
        {"stereo with a truncated block", wav(2, 1024, 1017, 1024 * 2 + 21, -1), 2034, 2},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::Load(c.file);
        // Holds for the file with less than a block too: it gives a clip of length 0, not a
        // failure.
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->Length(), static_cast<float>(c.frames) / 22050.0f) << c.what;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
    }
    // More frames a block than its bytes hold: SDL refuses the file, and so does the clip.
    testsupport::LogCapture log{LogKind::Error};
    EXPECT_EQ(AudioClip::Load(wav(1, 616, 1226, 616 * 3, -1)), nullptr);
    EXPECT_EQ(log.Texts().size(), 1u);
}

TEST(AudioClip, MissingFileLogsAndGivesNone) {
    testsupport::LogCapture log{LogKind::Error};
    EXPECT_EQ(AudioClip::Load("audio/NoSuchSound.wav"), nullptr);
    // One message for one failed load, and it names the file.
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
    // Stops 0.05 s short of the end, then goes 0.1 s on, past it; a frame is about 0.016 s, so
    // rounding to whole frames can't cross either margin.
    app.StepSeconds(clip->Length() - 0.05, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    app.StepSeconds(0.1, kFrame);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    // Three lengths on, a sound that didn't loop would long be over.
    app.StepSeconds(clip->Length() * 3, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());  // muted is still playing
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // The time scale is global and would stay at 0 for the tests that run after this one.
    Time::SetTimeScale(1.0f);
}

TEST(AudioSource, BackendHearsVolumeMuteOneShotsAndDisable) {
    testsupport::TestApplication app;
    // AudioSystem takes ownership below; the raw pointer is for looking at the calls and is good
    // while `app` lives.
    auto* backend = new testsupport::RecordingBackend();
    app.AddSystem<AudioSystem>(std::unique_ptr<AudioBackend>(backend));
    GameObject& go = app.GetScene().CreateGameObject("Effects");
    auto& source = go.AddComponent<AudioSource>();
    source.SetVolume(0.5f);
    source.SetClip(AudioClip::Load("audio/Music.wav"));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(AudioClip::Load("audio/CoinCollect.wav"), 0.5f);
    // The one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(backend->Lines(), (std::vector<std::string>{"Music loop 0.500000", "CoinCollect 0.250000"}));
    source.SetMute(true);
    // The recording backend numbers voices from 1 in the order played, so 1 is the music and 2 the
    // one-shot. Mute has to reach both.
    EXPECT_EQ(backend->volumes, (std::vector<std::pair<AudioBackend::Voice, float>>{{1, 0.0f}, {2, 0.0f}}));
    go.SetActive(false);  // disabling stops everything it plays
    EXPECT_EQ(backend->stopped, (std::vector<AudioBackend::Voice>{1, 2}));
    EXPECT_FALSE(source.IsPlaying());
    backend->played.clear();
    source.SetPlayOnAwake(true);
    go.SetActive(true);  // plays its clip again when enabled
    // Still at volume 0, since mute outlasts being disabled; the one-shot isn't played again.
    EXPECT_EQ(backend->Lines(), (std::vector<std::string>{"Music loop 0.000000"}));
}

// The device opens while the game runs: music started before it answers carries on on it, with
// the volume it was last given; a short sound from then is dropped; later voices reach the device.
TEST(OpeningAudioBackend, MusicStartedBeforeTheDeviceAnswersCarriesOn) {
    // Holds the opener back until the test has made its early calls. The opener must run on
    // another thread: on this one, wait() would block before set_value() is reached.
    std::promise<void> answer;
    auto answered = answer.get_future().share();
    // Written by the opener and read after Opening() has turned false, so the two threads don't
    // touch it at the same time.
    testsupport::RecordingBackend* device = nullptr;
    OpeningAudioBackend backend([&](std::string&) -> std::unique_ptr<AudioBackend> {
        answered.wait();
        auto made = std::make_unique<testsupport::RecordingBackend>();
        device = made.get();
        return made;
    });
    auto music = AudioClip::Load("audio/Music.wav");
    auto click = AudioClip::Load("audio/ButtonClick.wav");
    ASSERT_TRUE(music && click);
    // Three early voices with different fates: a loop that is to carry on, a short sound to be
    // dropped, and a loop stopped before the device is there.
    const auto song = backend.Play(*music, 0.5f, true);
    const auto shot = backend.Play(*click, 1.0f, false);
    const auto stopped = backend.Play(*music, 1.0f, true);
    backend.Stop(stopped);
    backend.SetVolume(song, 0.25f);
    // Update must return at once while the opener still waits, or the game would stand still with
    // it.
    backend.Update();
    EXPECT_TRUE(backend.Opening());
    EXPECT_FALSE(backend.Audible());
    // Voices get distinct numbers even while there is nothing to play them on.
    EXPECT_NE(song, shot);

    answer.set_value();
    while (backend.Opening()) backend.Update();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(backend.Audible());
    // One line: the song at its latest volume of 0.25, not the 0.5 it started with, and neither
    // the click nor the stopped loop.
    EXPECT_EQ(device->Lines(), std::vector<std::string>{"Music loop 0.250000"});
    const auto later = backend.Play(*click, 1.0f, false);
    EXPECT_NE(later, song);
    backend.SetVolume(song, 0.75f);
    backend.Stop(later);
    backend.Stop(song);
    // The device counts its own voices: the song is 1 there and the later click 2, whatever
    // numbers the caller was given. Calls must be translated from one numbering to the other.
    EXPECT_EQ(device->volumes, (std::vector<std::pair<AudioBackend::Voice, float>>{{1, 0.75f}}));
    EXPECT_EQ(device->stopped, (std::vector<AudioBackend::Voice>{2, 1}));
}

TEST(OpeningAudioBackend, WithoutADeviceEverythingStaysSilent) {
    OpeningAudioBackend backend([](std::string& why) -> std::unique_ptr<AudioBackend> {
        // A null result with the reason in `why` is how an opener says that there is no device.
        why = "no sound device";
        return nullptr;
    });
    auto music = AudioClip::Load("audio/Music.wav");
    ASSERT_TRUE(music);
    const auto song = backend.Play(*music, 1.0f, true);
    while (backend.Opening()) backend.Update();
    EXPECT_FALSE(backend.Audible());
    const auto next = backend.Play(*music, 1.0f, false);
    // 0 isn't handed out even without a device, so callers can go on treating a voice as valid.
    EXPECT_NE(next, 0u);
    EXPECT_NE(next, song);
    // Nothing to compare afterwards: these calls on voices that no device knows just have to
    // return.
    backend.Stop(song);
    backend.SetVolume(next, 0.5f);
}

// A backend made to open later does not start on its own: music played before Open() reaches the
// device once it answers, a second Open() starts nothing, and one never opened ends without waiting.
TEST(OpeningAudioBackend, OpensOnlyWhenAsked) {
    // Atomic because the opener may count on another thread while the test goes on.
    std::atomic<int> opened{0};
    testsupport::RecordingBackend* device = nullptr;
    auto open = [&](std::string&) -> std::unique_ptr<AudioBackend> {
        ++opened;
        auto made = std::make_unique<testsupport::RecordingBackend>();
        device = made.get();
        return made;
    };
    auto music = AudioClip::Load("audio/Music.wav");
    ASSERT_TRUE(music);
    { OpeningAudioBackend never(open, OpeningAudioBackend::Start::OnOpen); }
    OpeningAudioBackend backend(open, OpeningAudioBackend::Start::OnOpen);
    const auto song = backend.Play(*music, 0.5f, true);
    backend.Update();
    // Opening() is false before Open() too, so it can't tell "not asked yet" from "finished"; a
    // loop waiting on it makes sense after Open().
    EXPECT_FALSE(backend.Opening());
    // `never` shares this opener, so the 0 covers it as well.
    EXPECT_EQ(opened, 0);

    backend.Open();
    backend.Open();
    while (backend.Opening()) backend.Update();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(opened, 1);
    // The volume is the one given before Open(), so the early Play was remembered, not lost.
    EXPECT_EQ(device->Lines(), std::vector<std::string>{"Music loop 0.500000"});
    backend.Stop(song);
    EXPECT_EQ(device->stopped, std::vector<AudioBackend::Voice>{1});
}

// SDL's dummy driver stands in for a sound card: the library loads, a sound plays and stops.
TEST(MixerAudioBackend, LoadsTheMixerAndPlaysOnADevice) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be good after setenv.
    const std::string before = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto mixer = MixerAudioBackend::Create(&why);
    // Put back before the first ASSERT, which would leave the test early and let the dummy driver
    // stay set for others.
    if (saved) setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(mixer, nullptr) << why;
    auto click = AudioClip::Load("audio/ButtonClick.wav");
    ASSERT_TRUE(click);
    // Looped, so the voice is still playing when its volume is changed and it is stopped, however
    // short the click.
    const auto voice = mixer->Play(*click, 0.5f, true);
    EXPECT_NE(voice, 0u);
    mixer->SetVolume(voice, 0.2f);
    mixer->Stop(voice);
    // A voice just stopped must not have its number given to the next sound, or a late Stop would
    // hit the wrong one.
    EXPECT_NE(mixer->Play(*click, 1.0f, false), voice);
}
