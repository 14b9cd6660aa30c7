/*
 * Shows and hides the offline social panel and checks that both requests change its state at once,
 * without an engine step, and leave their entries in the log in call order.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/OfflineSocialPanel.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

TEST(OfflineSocialPanelTest, ShowAndHideAreStateAndRequests) {
    Engine engine;
    SocialPanel& panel = Services::Of(engine).socialPanel();
    EXPECT_FALSE(panel.isShowing());
    panel.Show();
    EXPECT_TRUE(panel.isShowing());
    panel.Hide();
    EXPECT_FALSE(panel.isShowing());
    std::vector<std::string> details;
    for (const auto& r : engine.system<ServiceLog>()->All()) details.push_back(r.detail);
    EXPECT_EQ(details, (std::vector<std::string>{"show", "hide"}));
}

}  // namespace
}  // namespace vx
