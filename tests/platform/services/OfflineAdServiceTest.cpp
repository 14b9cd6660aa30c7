/*
 * Drives the offline ad service frame by frame and checks when and how a reward video request is
 * answered. A test scripts an outcome, or takes it from the engine settings, asks for a video with
 * a callback made by Into, then steps the engine and reads what the callback wrote into an
 * Outcome. The answer comes during a later Step, not inside the request. Banner, consent and
 * interstitial requests are checked as state on the service and as entries in the engine's
 * ServiceLog.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/OfflineAdService.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

// calls is counted apart from completed because an unanswered request and a failed one both leave
// completed false.
struct Outcome {
    int calls = 0;
    bool completed = false;
    std::string source;
    uint64_t frame = 0;
};

// The callback holds references to o and e, so both must outlive any Step that could still deliver
// the answer.
AdService::RewardVideoDone Into(Outcome& o, Engine& e) {
    return [&o, &e](bool completed, const std::string& source) {
        ++o.calls;
        o.completed = completed;
        o.source = source;
        o.frame = e.frameCount();
    };
}

class OfflineAdServiceTest : public ::testing::Test {
  protected:
    Engine engine;
    // Initialised from engine, so engine has to stay declared above it.
    OfflineAdService& ads = Services::Of(engine).Install<OfflineAdService>();
};

struct VideoCase {
    const char* name;
    OfflineAdService::VideoOutcome outcome;
    // Frames from the request to the answer. It must be at least 1, as the test steps frames - 1
    // and then once more.
    int frames;
    bool completed;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the struct's bytes.
void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardVideoTest : public OfflineAdServiceTest,
                        public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardVideoTest, OutcomeArrivesOnItsLaterFrame) {
    const VideoCase& c = GetParam();
    ads.ScriptRewardVideo(c.outcome, c.frames);
    engine.Step();
    Outcome got;
    const uint64_t asked = engine.frameCount();
    ads.ShowRewardVideo(Into(got, engine));
    EXPECT_EQ(got.calls, 0);  // never inside the request
    // With frames = 180 this runs 179 frames without an answer, and the single step after it
    // delivers on frame asked + 180. With frames = 1 it is Step(0), which must not deliver
    // anything.
    engine.Step(c.frames - 1);
    EXPECT_EQ(got.calls, 0);
    engine.Step();
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.frame, asked + static_cast<uint64_t>(c.frames));
    EXPECT_EQ(got.completed, c.completed);
    EXPECT_EQ(got.source,
              c.outcome == OfflineAdService::VideoOutcome::NoInventory ? "" : "offline");
    engine.Step(5);
    EXPECT_EQ(got.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardVideoTest,
    ::testing::Values(
        VideoCase{"CompletesNextFrame", OfflineAdService::VideoOutcome::Completes, 1, true},
        VideoCase{"CompletesAfterThreeSeconds", OfflineAdService::VideoOutcome::Completes, 180,
                  true},
        VideoCase{"SkipsAfterTenFrames", OfflineAdService::VideoOutcome::Skips, 10, false},
        VideoCase{"NoInventoryAnswersNextFrame", OfflineAdService::VideoOutcome::NoInventory, 1,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineAdServiceTest, DefaultHasNoVideoInventory) {
    EXPECT_FALSE(ads.IsRewardVideoReady());
    Outcome got;
    // Having no video is still an answer: the callback runs on the next frame with completed
    // false, so a caller waiting for it is not left hanging.
    ads.ShowRewardVideo(Into(got, engine));
    engine.Step();
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.completed);
    EXPECT_TRUE(engine.log().Contains("ads: no reward video to show"));
}

TEST_F(OfflineAdServiceTest, OutcomeForADestroyedOwnerIsDropped) {
    ads.ScriptRewardVideo(OfflineAdService::VideoOutcome::Completes, 5);
    GameObject* page = engine.CreateObject("GunSelection");
    Outcome got;
    // Passing page as the owner ties the callback to that object. It is destroyed before the five
    // frames are over, so ten steps go by without a call.
    ads.ShowRewardVideo(Into(got, engine), page);
    engine.Destroy(page);
    engine.Step(10);
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(ads.IsRewardVideoReady());  // the video ended all the same
}

TEST_F(OfflineAdServiceTest, OneVideoAtATime) {
    ads.ScriptRewardVideo(OfflineAdService::VideoOutcome::Completes, 30);
    Outcome first, second;
    ads.ShowRewardVideo(Into(first, engine));
    EXPECT_TRUE(ads.videoShowing());
    EXPECT_FALSE(ads.IsRewardVideoReady());
    // Asked while the first video is still showing, this request fails on the next frame and
    // leaves the first one running. The first then ends after 1 + 29 = 30 steps, as scripted.
    ads.ShowRewardVideo(Into(second, engine));
    engine.Step();
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.completed);
    engine.Step(29);
    EXPECT_TRUE(first.completed);
    EXPECT_FALSE(ads.videoShowing());
}

TEST_F(OfflineAdServiceTest, PageAdsAndBannerAreStateAndRequests) {
    ads.Initialize();
    ads.SetConsent(true);
    ads.ShowBanner(AdService::BannerPosition::Top, AdService::BannerSize::Smart);
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(ads.consent(), true);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_EQ(ads.interstitials(), 1);
    ads.HideBanner();
    EXPECT_FALSE(ads.bannerShown());
    std::vector<std::string> details;
    for (const auto& r : engine.system<ServiceLog>()->All()) {
        EXPECT_EQ(r.kind, "ad");
        details.push_back(r.detail);
    }
    // Comparing the whole list checks the order of the requests and also that nothing else was
    // recorded.
    EXPECT_EQ(details, (std::vector<std::string>{"initialize", "consent true", "banner top smart",
                                                 "interstitial", "hide banner"}));
}

TEST(OfflineAdServiceSettingsTest, OutcomeComesFromTheSettings) {
    EngineConfig config;
    // Nothing is scripted or installed in this test, so the outcome and the delay reach the
    // service through the settings alone: three silent frames, then the answer on the fourth.
    config.settingsOverrides = {{"adRewardVideo", "skips"}, {"adRewardVideoFrames", 4}};
    Engine engine(config);
    AdService& ads = Services::Of(engine).ads();
    EXPECT_TRUE(ads.IsRewardVideoReady());
    Outcome got;
    ads.ShowRewardVideo(Into(got, engine));
    engine.Step(3);
    EXPECT_EQ(got.calls, 0);
    engine.Step();
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.completed);
    EXPECT_EQ(got.source, "offline");
}

TEST(OfflineAdServiceSettingsTest, UnknownOutcomeIsLoggedAndMeansNoVideos) {
    EngineConfig config;
    // A word that is not a known outcome leaves the service without videos, and the log quotes the
    // value so that a mistyped setting can be found.
    config.settingsOverrides = {{"adRewardVideo", "always"}};
    Engine engine(config);
    EXPECT_FALSE(Services::Of(engine).ads().IsRewardVideoReady());
    EXPECT_TRUE(engine.log().Contains("adRewardVideo \"always\""));
}

}  // namespace
}  // namespace vx
