/*
 * Checks the set of platform services that belongs to an engine. Services::Of finds the set, and
 * its accessors return offline implementations until Install puts another object in place. The
 * tests cover the defaults, what becomes of a pending callback when its service is replaced, and
 * that two engines share nothing.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/Application.h"
#include "platform/services/CoinsPopUp.h"
#include "platform/services/GameServices.h"
#include "platform/services/MoreGamesList.h"
#include "platform/services/NotificationService.h"
#include "platform/services/OfflineAdService.h"
#include "platform/services/OfflineApplication.h"
#include "platform/services/OfflineCoinsPopUp.h"
#include "platform/services/OfflineGameServices.h"
#include "platform/services/OfflineMoreGamesList.h"
#include "platform/services/OfflineNotificationService.h"
#include "platform/services/OfflineShareService.h"
#include "platform/services/OfflineSocialPanel.h"
#include "platform/services/OfflineUrlOpener.h"
#include "platform/services/OfflineWebView.h"
#include "platform/services/Services.h"
#include "platform/services/ShareService.h"
#include "platform/services/SocialPanel.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebView.h"

namespace vx {
namespace {

// Looks at the run-time type behind the interface reference. Interface is deduced from the
// argument, so a caller names only the offline class.
template <class Offline, class Interface>
bool Is(Interface& service) {
    return dynamic_cast<Offline*>(&service) != nullptr;
}

TEST(ServicesTest, EveryServiceStartsOffline) {
    Engine engine;
    Services& s = Services::Of(engine);
    EXPECT_TRUE(Is<OfflineApplication>(s.application()));
    EXPECT_TRUE(Is<OfflineUrlOpener>(s.urls()));
    EXPECT_TRUE(Is<OfflineAdService>(s.ads()));
    EXPECT_TRUE(Is<OfflineShareService>(s.share()));
    EXPECT_TRUE(Is<OfflineNotificationService>(s.notifications()));
    EXPECT_TRUE(Is<OfflineGameServices>(s.gameServices()));
    EXPECT_TRUE(Is<OfflineWebView>(s.webView()));
    EXPECT_TRUE(Is<OfflineMoreGamesList>(s.moreGames()));
    EXPECT_TRUE(Is<OfflineCoinsPopUp>(s.coinsPopUp()));
    EXPECT_TRUE(Is<OfflineSocialPanel>(s.socialPanel()));
    // The web client is checked by its behaviour and not by its type: it reports that the network
    // cannot be reached.
    EXPECT_EQ(s.web().reachability(), WebClient::Reachability::NotReachable);
    // Equal addresses from two calls show that the accessor hands back the same object and does
    // not build a new one.
    EXPECT_EQ(&s.ads(), &s.ads());  // made once
}

TEST(ServicesTest, InstallReplacesTheServiceAndDropsWhatItHadPending) {
    Engine engine;
    Services& s = Services::Of(engine);
    // This reference is not used again after the second Install, which replaces the service it
    // refers to.
    auto& first = s.Install<OfflineAdService>();
    first.ScriptRewardVideo(OfflineAdService::VideoOutcome::Completes, 2);
    int calls = 0;
    s.ads().ShowRewardVideo([&](bool, const std::string&) { ++calls; });
    auto& second = s.Install<OfflineAdService>();
    EXPECT_EQ(&s.ads(), &second);
    // The video was due after two frames, so five steps go well past it. A count of zero shows
    // that the pending answer went away with the replaced service.
    engine.Step(5);
    EXPECT_EQ(calls, 0);
}

TEST(ServicesTest, EachEngineHasItsOwn) {
    Engine a;
    Engine b;
    Services::Of(a).urls().Open("https://example.com/");
    EXPECT_NE(&Services::Of(a).urls(), &Services::Of(b).urls());
    // The static_cast relies on the default opener being the offline one, which
    // EveryServiceStartsOffline checks. Only engine a has opened an address, so the list of b must
    // be empty.
    EXPECT_EQ(static_cast<OfflineUrlOpener&>(Services::Of(a).urls()).opened().size(), 1u);
    EXPECT_TRUE(static_cast<OfflineUrlOpener&>(Services::Of(b).urls()).opened().empty());
}

}  // namespace
}  // namespace vx
