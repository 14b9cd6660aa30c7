#pragma once
#include <optional>

#include "platform/services/AdService.h"
#include "platform/services/DeferredCalls.h"

namespace vx {

// Ads of headless and desktop runs: nothing is shown; requests are recorded and kept as state.
// Reward videos end as scripted: by the settings "adRewardVideo" ("none", "completes" or
// "skips") and "adRewardVideoFrames" (frames until the outcome, at least 1), or by
// ScriptRewardVideo. The default has no video inventory: the outcome is "not completed".
class OfflineAdService : public AdService {
  public:
    enum class VideoOutcome { NoInventory, Completes, Skips };
    static constexpr const char* kSource = "offline";

    explicit OfflineAdService(Engine& engine);

    void Initialize() override;
    void SetConsent(bool granted) override;
    void ShowInterstitial() override;
    void ShowBanner(BannerPosition position, BannerSize size) override;
    void HideBanner() override;
    bool IsRewardVideoReady() const override;
    void ShowRewardVideo(RewardVideoDone done, Object* owner = nullptr) override;

    // Test hook: how the next videos end, `frames` after they are asked for.
    void ScriptRewardVideo(VideoOutcome outcome, int frames = 1);

    bool initialized() const { return initialized_; }
    std::optional<bool> consent() const { return consent_; }
    bool bannerShown() const { return bannerShown_; }
    int interstitials() const { return interstitials_; }
    bool videoShowing() const { return videoShowing_; }

    void Poll() override;

  private:
    DeferredCalls outcomes_;
    VideoOutcome outcome_ = VideoOutcome::NoInventory;
    int outcomeFrames_ = 1;
    bool initialized_ = false;
    std::optional<bool> consent_;
    bool bannerShown_ = false;
    int interstitials_ = 0;
    bool videoShowing_ = false;
};

}  // namespace vx
