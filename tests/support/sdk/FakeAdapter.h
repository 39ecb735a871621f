/*
 * Stands in for an SDK adapter, recording calls and leaving the answers to the test. Simple calls
 * go into `calls` as text, while events and user properties keep their items in lists of their
 * own. The static `last` leads a test to the newest instance, and through it to the records and
 * the ready flags.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "sdk/BaseSdk.h"
#include "sdk/SdkTypes.h"

namespace testsupport {

// An adapter that remembers what reached it and answers as a test tells it to.
struct FakeAdapter : Korvo::BaseSdk {
    // Not an owner: it is null once the newest adapter is destroyed, even if an older one still
    // lives.
    static inline FakeAdapter* last = nullptr;
    FakeAdapter() { last = this; }
    ~FakeAdapter() override;

    int created = 0;
    bool videoReady = true;
    bool intersReady = true;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, Korvo::KVItems>> tracked;
    std::vector<Korvo::KVItems> userProperties;
    // Held uncalled so that the test picks the moment of the reply; a second request replaces the
    // first.
    Korvo::TextAction pendingRemoteConfig;

    void OnCreate() override { ++created; }
    void InitSdk(Korvo::Action success, Korvo::Action) override;
    void Login(Korvo::Action success, Korvo::Action) override;
    bool HasVideo() override { return videoReady; }
    bool HasInters() override { return intersReady; }
    void ShowVideo(const std::string& scene, Korvo::Action success, Korvo::Action) override;
    // The callback is dropped, so unlike ShowVideo this reports nothing back.
    void ShowInters(const std::string& scene, Korvo::Action) override { calls.push_back("ShowInters " + scene); }
    void ShowBanner(Korvo::BannerType) override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void Track(const std::string& eventName, const Korvo::KVItems& items, Korvo::EventLevel) override {
        tracked.emplace_back(eventName, items);
    }
    void TrackUserProperty(const Korvo::KVItems& items) override { userProperties.push_back(items); }
    void RequestRemoteConfig(Korvo::TextAction complete) override { pendingRemoteConfig = std::move(complete); }
    // Neither callback is called: the request is noted and stays unanswered.
    void CloudArchive_GetData(const std::string& key, Korvo::ResultAction<Korvo::CloudArchiveGetDateResult>,
                              Korvo::TextAction) override {
        calls.push_back("CloudArchive_GetData " + key);
    }
};

}  // namespace testsupport
