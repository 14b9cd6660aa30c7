/*
 * Plays the part of an ad network by turning requests into records and flags, with a scripted
 * ending for reward videos. The constructor takes that script from the settings, and
 * ScriptRewardVideo can replace it later. ShowRewardVideo queues its answer in `outcomes_`, and
 * Poll has to run for a queued answer to arrive.
 */
#include "platform/services/OfflineAdService.h"

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace vx {

OfflineAdService::OfflineAdService(Engine& engine) : AdService(engine) {
    const std::string outcome = engine.settings().GetString("adRewardVideo", "none");
    const int frames = engine.settings().GetInt("adRewardVideoFrames", 1);
    // An unrecognised text is logged and leaves the member defaults in place: no inventory, one
    // frame.
    if (outcome == "completes")
        ScriptRewardVideo(VideoOutcome::Completes, frames);
    else if (outcome == "skips")
        ScriptRewardVideo(VideoOutcome::Skips, frames);
    else if (outcome == "none")
        ScriptRewardVideo(VideoOutcome::NoInventory, frames);
    else
        engine.log().Write("ads: setting adRewardVideo \"" + outcome +
                           "\" is not none, completes or skips; no videos");
}

void OfflineAdService::Initialize() {
    initialized_ = true;
    Record("ad", "initialize");
}

void OfflineAdService::SetConsent(bool granted) {
    consent_ = granted;
    Record("ad", std::string("consent ") + (granted ? "true" : "false"));
}

void OfflineAdService::ShowInterstitial() {
    ++interstitials_;
    Record("ad", "interstitial");
}

void OfflineAdService::ShowBanner(BannerPosition position, BannerSize size) {
    bannerShown_ = true;
    Record("ad", std::string("banner ") + (position == BannerPosition::Top ? "top" : "bottom") +
                     (size == BannerSize::Smart ? " smart" : " standard"));
}

void OfflineAdService::HideBanner() {
    bannerShown_ = false;
    Record("ad", "hide banner");
}

bool OfflineAdService::IsRewardVideoReady() const {
    // A running video also counts as not ready, so two never overlap.
    return outcome_ != VideoOutcome::NoInventory && !videoShowing_;
}

void OfflineAdService::ShowRewardVideo(RewardVideoDone done, Object* owner) {
    Record("ad", "reward video");
    if (!IsRewardVideoReady()) {
        engine().log().Write(videoShowing_ ? "ads: a reward video is already showing"
                                           : "ads: no reward video to show");
        // A refused request is still answered, a frame later and not inside this call, with false
        // and an empty source.
        outcomes_.After(1, owner, [done = std::move(done)] {
            if (done) done(false, "");
        });
        return;
    }
    videoShowing_ = true;
    // Fixed when the video starts, so a later ScriptRewardVideo changes the next video and not
    // this one.
    const bool completes = outcome_ == VideoOutcome::Completes;
    outcomes_.After(
        outcomeFrames_, owner,
        [completes, done = std::move(done)] {
            if (done) done(completes, kSource);
        },
        [this] { videoShowing_ = false; });
}

void OfflineAdService::ScriptRewardVideo(VideoOutcome outcome, int frames) {
    outcome_ = outcome;
    // An outcome never comes within the asking call: 0 or -3 frames become 1.
    outcomeFrames_ = frames < 1 ? 1 : frames;
}

void OfflineAdService::Poll() {
    outcomes_.Poll();
}

}  // namespace vx
