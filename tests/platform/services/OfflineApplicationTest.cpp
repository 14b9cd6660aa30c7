/*
 * Checks focus reports, quit requests, screen requests and identity on the offline application
 * service. ReportFocus changes hasFocus at once, but components hear of it during the next engine
 * step, where FocusListener adds a line to the list that g_heard points at. The fixture sets that
 * pointer before a test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/services/OfflineApplication.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

// AddComponent is called without arguments, so a listener cannot be handed the list and reaches it
// through this pointer. It is null outside a test, which the listener checks for.
std::vector<std::string>* g_heard = nullptr;

class FocusListener : public Component {
  public:
    void OnApplicationFocus(bool focus) override {
        if (g_heard) g_heard->push_back(gameObject()->name + (focus ? " gains" : " loses"));
    }
};
VX_REFLECT(FocusListener) {}

class OfflineApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { g_heard = &heard; }
    // TearDown runs before the fixture's members are destroyed, so a listener called while the
    // engine goes away finds null and not a dead list.
    void TearDown() override { g_heard = nullptr; }
    std::vector<std::string> heard;
    Engine engine;
    Application& app = Services::Of(engine).application();
};

TEST_F(OfflineApplicationTest, FocusChangesReachActiveEnabledComponentsOnTheNextFrame) {
    engine.CreateObject("A")->AddComponent<FocusListener>();
    // This listener is left out because its object is inactive, the next one because the component
    // itself is disabled. Neither may appear in the expected list.
    engine.CreateObject("Hidden")->AddComponent<FocusListener>()->gameObject()->SetActive(false);
    engine.CreateObject("Off")->AddComponent<FocusListener>()->SetEnabled(false);
    engine.CreateObject("B")->AddComponent<FocusListener>();
    engine.Step();
    EXPECT_TRUE(app.hasFocus());
    app.ReportFocus(false);
    EXPECT_FALSE(app.hasFocus());
    EXPECT_TRUE(heard.empty());
    engine.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"A loses", "B loses"}));
    app.ReportFocus(false);  // no change, nothing to tell
    app.ReportFocus(true);
    // Of the two reports only the second changed the focus, so A and B gain one line each.
    engine.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"A loses", "B loses", "A gains", "B gains"}));
}

TEST_F(OfflineApplicationTest, LossAndRegainBetweenFramesAreBothTold) {
    engine.CreateObject("A")->AddComponent<FocusListener>();
    engine.Step();
    // Two opposite changes before a step do not cancel out: both are queued and told in order
    // within the same step.
    app.ReportFocus(false);
    app.ReportFocus(true);
    engine.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"A loses", "A gains"}));
}

TEST_F(OfflineApplicationTest, QuitIsRequestedOnceAndRecorded) {
    EXPECT_FALSE(app.quitRequested());
    app.Quit();
    // The repeated call leaves the flag set and adds no second entry to the log.
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    const auto& requests = engine.system<ServiceLog>()->All();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].detail, "quit");
}

TEST_F(OfflineApplicationTest, ScreenRequestsAreStateAndTheFrameRateGoesToTheEngine) {
    app.SetKeepAwake(true);
    app.SetFullScreen(false);
    app.SetTargetFrameRate(60);
    EXPECT_TRUE(app.keepAwake());
    EXPECT_FALSE(app.fullScreen());
    // The rate is read back from the engine as well as from the service, which shows that it was
    // passed on and not just remembered.
    EXPECT_EQ(engine.targetFrameRate(), 60);
    EXPECT_EQ(app.targetFrameRate(), 60);
    std::vector<std::string> details;
    for (const auto& r : engine.system<ServiceLog>()->All()) details.push_back(r.detail);
    EXPECT_EQ(details,
              (std::vector<std::string>{"keepAwake on", "fullScreen off", "targetFrameRate 60"}));
}

TEST(OfflineApplicationSettingsTest, IdentityComesFromTheSettings) {
    EngineConfig config;
    config.settingsOverrides = {{"packageId", "com.example.game"}, {"productName", "Example"}};
    Engine engine(config);
    Application& app = Services::Of(engine).application();
    EXPECT_EQ(app.packageId(), "com.example.game");
    EXPECT_EQ(app.productName(), "Example");
    // A second engine without overrides reports an empty package id, so the values above belong to
    // the first engine's settings alone.
    Engine offline;
    EXPECT_EQ(Services::Of(offline).application().packageId(), "");
}

}  // namespace
}  // namespace vx
