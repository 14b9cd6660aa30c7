/*
 * Checks small components that act by themselves when they start or are enabled: page and loading
 * ads, ad initialisation, and the first switch to full screen. Each test adds a component to a
 * bare object, steps the engine, and reads the result from the service log or the application
 * service.
 */
#include <gtest/gtest.h>

#include "game/ads/AdScript.h"
#include "game/ads/FullScreenController.h"
#include "game/ads/InitializePlaymakerAds.h"
#include "game/ads/loadinggameAD.h"
#include "game/menus/SavedKeys.h"
#include "platform/core/Core.h"
#include "platform/services/Application.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

class SmallAdScriptsTest : public ::testing::Test {
  protected:
    int AdRequests(const std::string& part) const {
        int n = 0;
        for (const auto& r : engine.system<ServiceLog>()->All())
            n += r.kind == "ad" && r.detail.find(part) != std::string::npos;
        return n;
    }
    Engine engine;
};

TEST_F(SmallAdScriptsTest, AdScriptShowsAPageAdEachTimeItsObjectComesBack) {
    GameObject* g = engine.CreateObject("Page");
    g->AddComponent<AdScript>();
    engine.Step(1);
    g->SetActive(false);
    // One request comes from the first start and one from this return, hence two.
    g->SetActive(true);
    engine.Step(1);
    EXPECT_EQ(AdRequests("interstitial"), 2);
}

TEST_F(SmallAdScriptsTest, LoadingAdAndInitialiseActWhenStarted) {
    GameObject* g = engine.CreateObject("Loading");
    g->AddComponent<loadinggameAD>();
    g->AddComponent<InitializePlaymakerAds>();
    // Adding the components asks for nothing yet; the requests come with the first step.
    EXPECT_EQ(AdRequests("interstitial"), 0);
    engine.Step(1);
    EXPECT_EQ(AdRequests("interstitial"), 1);
    EXPECT_EQ(AdRequests("initiali"), 1);
}

TEST_F(SmallAdScriptsTest, FullScreenIsTurnedOnOnceOnTheFirstLaunch) {
    auto& app = Services::Of(engine).application();
    // Set first so that the component's switch to windowed mode on creation can be seen; full
    // screen returns about a second later.
    app.SetFullScreen(true);
    engine.CreateObject("Screen")->AddComponent<FullScreenController>();
    EXPECT_FALSE(app.fullScreen());
    engine.Step(59);
    EXPECT_FALSE(app.fullScreen());
    engine.Step(2);
    EXPECT_TRUE(app.fullScreen());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::EnableFullScreen), 1);
    app.SetFullScreen(false);
    // The stored key is now 1, so this second component must change nothing.
    engine.CreateObject("Again")->AddComponent<FullScreenController>();
    engine.Step(120);
    EXPECT_FALSE(app.fullScreen()) << "a later launch leaves the mode alone";
}

}  // namespace
}  // namespace vx
