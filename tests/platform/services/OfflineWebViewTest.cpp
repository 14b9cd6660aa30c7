/*
 * Checks that the offline web view keeps what was asked of it as flags and lists that change at
 * once, without an engine step. The exit page needs an order of calls: ShowExitPage succeeds only
 * after PreloadExitPage has accepted an address, and the addresses refused here are those that do
 * not start with https.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/OfflineWebView.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

class OfflineWebViewTest : public ::testing::Test {
  protected:
    Engine engine;
    OfflineWebView& view = Services::Of(engine).Install<OfflineWebView>();
};

TEST_F(OfflineWebViewTest, ShowingFlagsFollowTheRequests) {
    view.ShowMoreGames();
    EXPECT_TRUE(view.isShowingMoreGames());
    view.HideMoreGames();
    EXPECT_FALSE(view.isShowingMoreGames());
    view.ShowToast("Energy refilled");
    view.ShowToast("Come back tomorrow");
    EXPECT_EQ(view.toasts(), (std::vector<std::string>{"Energy refilled", "Come back tomorrow"}));
}

TEST_F(OfflineWebViewTest, ExitPageShowsOnlyOncePreloaded) {
    // With no page preloaded the call returns false and must leave the showing flag unset.
    EXPECT_FALSE(view.ShowExitPage());
    EXPECT_FALSE(view.isShowingExitPage());
    view.PreloadExitPage("https://example.com/exit.html");
    EXPECT_TRUE(view.ShowExitPage());
    EXPECT_TRUE(view.isShowingExitPage());
    view.HideExitPage();
    EXPECT_FALSE(view.isShowingExitPage());
}

TEST_F(OfflineWebViewTest, ExitPageFromOutsideMustBeHttps) {
    for (const char* url :
         {"javascript:alert(1)", "file:///sdcard/x.html", "http://example.com/"}) {
        view.PreloadExitPage(url);
        // A refused address is not kept, so the page stays unset and the later ShowExitPage fails
        // as if nothing had been preloaded.
        EXPECT_EQ(view.exitPage(), "") << url;
    }
    EXPECT_FALSE(view.ShowExitPage());
    EXPECT_TRUE(
        engine.log().Contains("web view: exit page refused (only https:// pages): "
                              "javascript:alert(1)"));
    const auto& requests = engine.system<ServiceLog>()->All();
    // One entry per refused address; the failed ShowExitPage adds none.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].detail, "exit page refused: javascript:alert(1)");
}

}  // namespace
}  // namespace vx
