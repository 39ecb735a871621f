/*
 * Tests the settings switches and what obeys them, sound, vibration and button clicks, along with
 * the orientation lock and a helper for hit forces. The fixture starts the game on saved
 * preferences with two recording ends: an audio backend that notes what is played and an SDK
 * adapter that notes vibrations. A toggle in the settings manager saves its switch and raises an
 * event, and the sound and vibration managers follow it. Because the switches are loaded at the
 * start, a test saves first, then starts, then toggles. Two further checks go over the shipped
 * scene and asset files themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "characters/Hero.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "foundation/AudioManager.h"
#include "foundation/OrientationLock.h"
#include "foundation/PhysicsUtils.h"
#include "foundation/SettingsManager.h"
#include "foundation/VibrationManager.h"
#include "support/RecordingBackend.h"
#include "support/SavedPrefs.h"
#include "support/SceneText.h"
#include "support/sdk/SdkFixture.h"
#include "sdk/KorvoClassRegistry.h"

using Tarrowin::Audio::AudioManager;
using Tarrowin::Audio::SoundType;
using Tarrowin::Managers::SettingsManager;
using Tarrowin::Managers::VibrationManager;

namespace {

// An adapter that feels the phone's vibrations.
struct VibratingAdapter : testsupport::FakeAdapter {
    std::vector<std::string> vibrations;
    void PhoneVibrate(const std::string& milliseconds) override { vibrations.push_back(milliseconds); }
};

const char* kSettings = R"({ "name": "SettingsManager", "components": [{ "type": "Tarrowin::Managers::SettingsManager" }] })";
const char* kVibration = R"({ "name": "VibrationManager", "components": [{ "type": "Tarrowin::Managers::VibrationManager" }] })";
// The clip list holds the special cases: HeroKick twice, Victory with a volume of its own and
// Defeat with no clip. Both sources have playOnAwake off, so music that is heard was started by
// the manager.
const char* kAudio = R"({
    "name": "AudioManager",
    "components": [{
        "type": "Tarrowin::Audio::AudioManager",
        "musicAudioSource": "AudioManager/Music", "backgroundMusic": "audio/Music.wav",
        "soundEffectAudioSource": "AudioManager/Effects", "soundEffectsVolume": 0.8,
        "soundClips": [
            { "soundType": "HeroKick", "audioClip": "audio/EnemyHit.wav" },
            { "soundType": "Victory", "audioClip": "audio/Victory.wav", "volume": 0.5 },
            { "soundType": "HeroKick", "audioClip": "audio/HeroKick.wav" },
            { "soundType": "Defeat", "audioClip": null }
        ] }],
    "children": [
        { "name": "Music", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] },
        { "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }
    ] })";

// The game's SDK on a fake Google-channel adapter, sound through a recording device, and the
// foundation managers loaded from a scene in the order a test gives.
class FoundationFixture : public testsupport::SdkFixture {
protected:
    // The types must be registered before any scene text is loaded, since the loader finds
    // components by the type names in it. The adapter goes in under the class name of the Google
    // channel, so the SDK creates this one when Start selects that channel.
    void SetUp() override {
        SdkFixture::SetUp();
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        Tarrowin::RegisterGameTypes(engine::TypeRegistry::Instance());
        Korvo::KorvoClassRegistry::Instance().Register<VibratingAdapter>("Korvo.MovraGoogleSdk");
        registeredAdapters.push_back("Korvo.MovraGoogleSdk");
    }

    // A start of the game on what is saved so far; `objects` are the scene's roots in order.
    void Start(const std::vector<const char*>& objects) {
        Open();
        // The channel is chosen before Sdk() brings the SDK up, and the audio system is added
        // before the scene loads, so that managers waking with the scene find both in place.
        SetChannel(Korvo::AppChannel::MovraGoogle);
        Sdk();
        auto backend = std::make_unique<testsupport::RecordingBackend>();
        // The audio system takes ownership of the backend. This bare pointer is only for reading
        // and is good as long as that system lives.
        sounds = backend.get();
        app->AddSystem<engine::AudioSystem>(std::move(backend));
        std::string scene = "[";
        // The roots keep the order given by the test, which decides which manager wakes first.
        for (std::size_t i = 0; i < objects.size(); ++i) scene += (i ? ", " : "") + std::string(objects[i]);
        ASSERT_TRUE(testsupport::LoadSceneText(app->GetScene(), scene + "]"));
        StepSeconds(0.25);
    }
    void Save(const char* key, int value) {
        Open();
        engine::Prefs().SetInt(key, value);
        engine::Prefs().Save();
    }
    // Reads the data directory anew instead of asking engine::Prefs(), so it sees what was really
    // written out. -1 means that the key is missing.
    int Saved(const char* key) { return testsupport::OpenSaved(dataDir)->GetInt(key, -1); }
    // Returns a copy of the list from the adapter made last. The cast to a reference throws
    // std::bad_cast if the SDK came up with another adapter, so a wrong channel is not mistaken
    // for silence.
    std::vector<std::string> Vibrations() { return dynamic_cast<VibratingAdapter&>(*testsupport::FakeAdapter::last).vibrations; }
    engine::AudioSource& Source(const char* name) {
        return *app->GetScene().Find(name)->GetComponent<engine::AudioSource>();
    }

    testsupport::RecordingBackend* sounds = nullptr;
};

}  // namespace

TEST_F(FoundationFixture, EachSwitchIsSavedAnnouncedAndLoggedAtEveryToggle) {
    using Toggle = void (SettingsManager::*)();
    using Read = bool (SettingsManager::*)() const;
    const struct {
        const char* key;
        Toggle toggle;
        Read read;
        engine::Event<bool>* event;
        const char* logged;
    } cases[] = {
        {"BGM_Enabled", &SettingsManager::ToggleBackgroundMusic, &SettingsManager::IsBackgroundMusicEnabled,
         &SettingsManager::OnBackgroundMusicToggled, "背景音乐 "},
        {"SoundEffects_Enabled", &SettingsManager::ToggleSoundEffects, &SettingsManager::IsSoundEffectsEnabled,
         &SettingsManager::OnSoundEffectsToggled, "音效 "},
        {"Vibration_Enabled", &SettingsManager::ToggleVibration, &SettingsManager::IsVibrationEnabled,
         &SettingsManager::OnVibrationToggled, "震动反馈 "},
    };
    for (const auto& c : cases) {
        // Starting from a saved 0 makes the first toggle switch on and the second switch off,
        // which gives 1 then 0 on disk and true then false in the event.
        Save(c.key, 0);
        Start({kSettings});
        SettingsManager& settings = *SettingsManager::Instance();
        EXPECT_FALSE((settings.*c.read)()) << c.key;
        std::vector<bool> heard;
        // Subscribed after the start, so the announcement made on loading is not in the list; the
        // log is cleared for the same reason.
        auto subscription = c.event->SubscribeScoped([&](bool on) { heard.push_back(on); });
        log.Clear();

        (settings.*c.toggle)();
        // Read back with no frame in between, so the toggle itself has to save the value.
        EXPECT_EQ(Saved(c.key), 1) << c.key;
        EXPECT_TRUE(log.Has(std::string(c.logged) + "开启")) << c.key;
        (settings.*c.toggle)();
        EXPECT_EQ(Saved(c.key), 0) << c.key;
        EXPECT_TRUE(log.Has(std::string(c.logged) + "关闭")) << c.key;
        EXPECT_EQ(heard, (std::vector<bool>{true, false})) << c.key;
    }
}

TEST_F(FoundationFixture, OnlyASavedOneIsOnAndAMissingKeyIsOn) {
    const struct {
        int saved;  // -1: no key
        bool on;
    } cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        Open();
        // Values saved by an earlier row would still be there, so everything is deleted and only
        // this row's key is written.
        engine::Prefs().DeleteAll();
        if (c.saved >= 0) engine::Prefs().SetInt("Vibration_Enabled", c.saved);
        engine::Prefs().Save();
        std::vector<std::string> heard;
        // The listeners have to be in place before Start, because the announcements come while the
        // game starts.
        auto music = SettingsManager::OnBackgroundMusicToggled.SubscribeScoped([&](bool) { heard.push_back("music"); });
        auto effects = SettingsManager::OnSoundEffectsToggled.SubscribeScoped([&](bool) { heard.push_back("effects"); });
        auto vibration = SettingsManager::OnVibrationToggled.SubscribeScoped([&](bool on) {
            heard.push_back("vibration");
            EXPECT_EQ(on, c.on) << c.saved;
        });
        Start({kSettings});
        EXPECT_EQ(SettingsManager::Instance()->IsVibrationEnabled(), c.on) << c.saved;
        EXPECT_EQ(heard, (std::vector<std::string>{"music", "effects", "vibration"})) << "announced once loaded, in order";
    }
}

TEST_F(FoundationFixture, AudioAndVibrationStartFromTheSavedSwitchesWhicheverManagerWakesFirst) {
    // In the first order the settings are there before the sound and vibration managers, which
    // have to pick up a state already loaded. In the second those two wake first and have to learn
    // of it afterwards. Both must end in the same state.
    const std::vector<const char*> orders[] = {{kSettings, kAudio, kVibration}, {kAudio, kVibration, kSettings}};
    for (const auto& order : orders) {
        for (const char* key : {"BGM_Enabled", "SoundEffects_Enabled", "Vibration_Enabled"}) Save(key, 0);
        Start(order);
        EXPECT_TRUE(Source("Music").Mute()) << "a saved \"off\" keeps the music silent";
        EXPECT_TRUE(Source("Music").IsPlaying()) << "muted, never stopped";
        EXPECT_FALSE(VibrationManager::Instance()->CanVibrate());
        AudioManager::Instance()->PlaySound(SoundType::Victory);
        // The death events are raised by hand, with no hero or enemy in the scene. The enemy event
        // carries null, so the vibration must not depend on its argument.
        Tarrowin::Characters::Hero::OnHeroDeath();
        Tarrowin::Characters::Enemies::EnemyBase::OnEnemyDeath(nullptr);
        EXPECT_EQ(sounds->Count("Victory"), 0);
        EXPECT_TRUE(Vibrations().empty());

        // Switched on again, everything follows.
        SettingsManager& settings = *SettingsManager::Instance();
        settings.ToggleBackgroundMusic();
        settings.ToggleSoundEffects();
        settings.ToggleVibration();
        EXPECT_FALSE(Source("Music").Mute());
        AudioManager::Instance()->PlaySound(SoundType::Victory);
        Tarrowin::Characters::Hero::OnHeroDeath();
        Tarrowin::Characters::Enemies::EnemyBase::OnEnemyDeath(nullptr);
        EXPECT_EQ(sounds->Count("Victory"), 1);
        // Exactly two entries, 120 for the hero and 60 for the enemy, so the round with the
        // switches off added none.
        EXPECT_EQ(Vibrations(), (std::vector<std::string>{"120", "60"}));
    }
}

TEST_F(FoundationFixture, TheMusicLoopsAndEffectsPlayByTypeAtTheirVolume) {
    Start({kSettings, kAudio});
    ASSERT_FALSE(sounds->played.empty());
    EXPECT_EQ(sounds->played[0].name, "Music");
    EXPECT_TRUE(sounds->played[0].loop);
    EXPECT_FLOAT_EQ(sounds->played[0].volume, 0.7f);
    EXPECT_TRUE(log.Has("<color=yellow>音效配置缺少音频剪辑: Defeat</color>"));

    // Drops the music's entry and the warnings from the start, so the indexes and the empty log
    // below cover only the effects.
    sounds->played.clear();
    log.Clear();
    AudioManager& audio = *AudioManager::Instance();
    audio.PlaySound(SoundType::HeroKick);
    audio.PlaySound(SoundType::Victory);
    ASSERT_EQ(sounds->played.size(), 2u);
    EXPECT_EQ(sounds->played[0].name, "HeroKick") << "a later entry of a type replaces an earlier one";
    // HeroKick has no volume of its own, so the manager's 0.8 applies unchanged; Victory's 0.5 is
    // multiplied with it to 0.4.
    EXPECT_FLOAT_EQ(sounds->played[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(sounds->played[1].volume, 0.8f * 0.5f);
    EXPECT_TRUE(log.entries.empty());

    // CoinCollect has no entry at all. Defeat has one without a clip, and it is left out of the
    // list of available sounds too.
    audio.PlaySound(SoundType::CoinCollect);
    EXPECT_EQ(sounds->played.size(), 2u);
    EXPECT_TRUE(log.Has("<color=yellow>未找到音效类型: CoinCollect，请检查音效配置列表</color>"));
    EXPECT_TRUE(log.Has("<color=cyan>当前可用音效: HeroKick, Victory</color>"));

    // The switch is tested ahead of the lookup, which is why CoinCollect, warned about above, now
    // leaves no message.
    SettingsManager::Instance()->ToggleSoundEffects();
    log.Clear();
    audio.PlaySound(SoundType::HeroKick);
    audio.PlaySound(SoundType::CoinCollect);
    EXPECT_EQ(sounds->played.size(), 2u) << "effects off: nothing plays";
    EXPECT_TRUE(log.entries.empty()) << "and nothing is written";
}

TEST_F(FoundationFixture, TheShippedSceneHasEverySoundOfTheGame) {
    Open();
    auto backend = std::make_unique<testsupport::RecordingBackend>();
    sounds = backend.get();
    app->AddSystem<engine::AudioSystem>(std::move(backend));
    ASSERT_TRUE(engine::Resources::LoadScene(app->GetScene(), "scenes/Game"));
    StepSeconds(0.25);
    log.Clear();
    AudioManager& audio = *AudioManager::Instance();
    // Walks the enum by number, which relies on CoinCollect being the last value and on there
    // being no gaps: 0 to 12 makes 13. If a type is added after CoinCollect, the end of this loop
    // has to move with it.
    for (int type = 0; type <= static_cast<int>(SoundType::CoinCollect); ++type) audio.PlaySound(static_cast<SoundType>(type));
    EXPECT_EQ(sounds->played.size(), 1u + 13u) << "the music and each of the 13 effects";
    EXPECT_EQ(log.CountContaining("音效"), 0);
}

TEST(PhysicsUtils, AHitWithoutDirectionOrRandomnessPushesNothing) {
    testsupport::TempDir data;
    engine::Application app(engine::Application::Options{data.Path(), true});
    auto& object = app.GetScene().CreateGameObject("Body");
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    // A zero direction has no length to divide by, so the helper must push nothing; a NaN from
    // such a division would fail the comparison below as well. The call after it shows that a null
    // body is ignored.
    Tarrowin::Utils::PhysicsUtils::ApplyHitForce(&body, {0, 0, 0}, 20, 0);
    Tarrowin::Utils::PhysicsUtils::ApplyHitForce(nullptr, {1, 0, 0}, 20, 1);
    app.StepFrames(2, 0.02);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    Tarrowin::Utils::PhysicsUtils::ApplyHitForce(&body, {1, 0, 0}, 2, 0);
    app.StepFrames(1, 0.02);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-3f) << "an impulse of 2 on a body of mass 1";
}

TEST_F(FoundationFixture, AButtonWithAClickSoundClicksOnceAPress) {
    Start({R"({
        "name": "AudioManager",
        "components": [{ "type": "Tarrowin::Audio::AudioManager", "soundEffectAudioSource": "AudioManager/Effects",
                         "soundClips": [{ "soundType": "ButtonClick", "audioClip": "audio/ButtonClick.wav" }] }],
        "children": [{ "name": "Effects", "components": [{ "type": "engine::AudioSource", "playOnAwake": false }] }] })",
           R"({ "name": "Confirm", "components": [{ "type": "engine::Button" }, { "type": "Tarrowin::Audio::UIButtonSound" }] })"});
    auto* button = app->GetScene().Find("Confirm")->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // There must be one listener, since a second would play the sound twice on each press.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(sounds->Count("ButtonClick"), 1);
}

// Every shipped button clicks: a template or scene object with a Button carries the click sound.
TEST(UIButtonSound, EveryShippedButtonHasItsClick) {
    namespace fs = std::filesystem;
    std::vector<std::string> silent;
    // Held in a std::function because the lambda calls itself. It descends into every value of
    // every object, so buttons nested as children or deeper in a file are found too.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                             const std::string& where) {
        if (node.is_array()) {
            for (const auto& item : node) walk(item, where);
            return;
        }
        if (!node.is_object()) return;
        if (auto components = node.find("components"); components != node.end() && components->is_array()) {
            bool button = false, sound = false;
            // Both flags are gathered over the whole list before the object is judged, so the
            // order of button and sound does not matter.
            for (const auto& c : *components) {
                const std::string type = c.value("type", "");
                button |= type == "engine::Button";
                sound |= type == "Tarrowin::Audio::UIButtonSound";
            }
            if (button && !sound) silent.push_back(where + ": " + node.value("name", "?"));
        }
        for (const auto& [key, value] : node.items()) walk(value, where);
    };
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TARROWIN_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns exceptions off: a file that is not valid JSON comes back as
        // discarded and is skipped without being counted.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) continue;
        walk(json, fs::relative(entry.path(), TARROWIN_ASSETS_DIR).string());
        ++files;
    }
    // Guards against an empty pass: if nothing were scanned, the list of silent buttons would be
    // empty as well and the test would prove nothing.
    EXPECT_GT(files, 10);
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}

TEST(OrientationLock, TheGameRunsPortraitAtSixtyFrames) {
    testsupport::TempDir data;
    engine::Application app(engine::Application::Options{data.Path(), true});
    // Starts from landscape so that portrait cannot be there already. No frame runs before the
    // checks, so adding the component has to set both values by itself.
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    app.GetScene().CreateGameObject("OrientationLock").AddComponent<Tarrowin::Managers::OrientationLock>();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::Portrait);
}
