/*
 * Turns each request into an entry of a kind and a detail in the engine's service log, except for
 * web addresses, which go to the engine's URL opener. The class keeps no state, so the calls can
 * come in any order.
 */
#include "game/menus/PhoneRequests.h"

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"

namespace vx {

void PhoneRequests::Record(const std::string& kind, const std::string& detail) {
    // An engine without a service log drops the request silently.
    if (auto* services = Engine::Current().system<ServiceLog>()) services->Record(kind, detail);
}

void PhoneRequests::RecordConsent() {
    Record("ad", "consent true");
}

void PhoneRequests::ShowBanner() {
    Record("ad", "banner top smart");
}

void PhoneRequests::HideBanner() {
    Record("ad", "hide banner");
}

void PhoneRequests::ShowInterstitial() {
    Record("ad", "interstitial");
}

void PhoneRequests::ShowRewardVideo() {
    Record("ad", "reward video");
}

void PhoneRequests::KeepScreenOn() {
    Record("app", "keepAwake on");
}

// The second argument only names the page in the log line; it plays no part in opening it.
void PhoneRequests::OpenUrl(const std::string& url, const std::string& what) {
    if (url.empty()) {
        Engine::Current().log().Write("No address is set for the " + what + "; nothing opened");
        return;
    }
    // Through the opener, so a scene-set address meets the same checks as every other.
    Services::Of(Engine::Current()).urls().Open(url);
}

void PhoneRequests::OpenStorePage() {
    const std::string id = Engine::Current().settings().GetString("packageId");
    // An empty id has to stay an empty address. With the prefix added it would pass the empty
    // check in OpenUrl and open a page for no game.
    OpenUrl(id.empty() ? std::string() : "market://details?id=" + id, "store page");
}

void PhoneRequests::Quit() {
    Record("app", "quit");
}

void PhoneRequests::WebViewBackPress() {
    Record("webView", "back press");
}

}  // namespace vx
