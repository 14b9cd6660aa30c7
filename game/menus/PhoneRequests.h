#pragma once
#include <string>

namespace vx {

// What the menus ask of the phone: the ad service's banner, page ads, consent and reward videos,
// the screen staying on, pages opened by address and quitting. This build runs without a phone,
// so each request goes to the run's service log, worded as the phone's services word it.
class PhoneRequests {
  public:
    static void RecordConsent();
    // At the top of the screen, in the size that fits the screen's width.
    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial();
    // The outcome never arrives here: there is no video to show.
    static void ShowRewardVideo();
    static void KeepScreenOn();
    // An empty address (a setting never filled in) opens nothing and says so in the log.
    static void OpenUrl(const std::string& url, const std::string& what);
    // The game's own page in the phone's store, from the "packageId" setting.
    static void OpenStorePage();
    static void Quit();
    // The ad package's web view takes the back key.
    static void WebViewBackPress();

  private:
    static void Record(const std::string& kind, const std::string& detail);
};

}  // namespace vx
