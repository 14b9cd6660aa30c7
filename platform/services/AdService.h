#pragma once
#include <functional>
#include <string>

#include "platform/services/Service.h"

namespace vx {

class Object;

// The ad mediation service: page ads (interstitials), a banner and reward videos.
class AdService : public Service {
  public:
    using Interface = AdService;
    using Service::Service;
    ~AdService() override;

    enum class BannerPosition { Top, Bottom };
    enum class BannerSize { Standard, Smart };
    // The outcome of a reward video: completed is true only for a video watched to the end;
    // source names the ad network that served it (empty when none did).
    using RewardVideoDone = std::function<void(bool completed, const std::string& source)>;

    virtual void Initialize() = 0;
    virtual void SetConsent(bool granted) = 0;
    // A full-screen page ad; nothing reports back.
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner(BannerPosition position, BannerSize size) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardVideoReady() const = 0;
    // The outcome always arrives on a later frame, also when there is no video to show
    // (completed false). It is dropped when `owner` (if given) has been destroyed by then.
    virtual void ShowRewardVideo(RewardVideoDone done, Object* owner = nullptr) = 0;
};

}  // namespace vx
