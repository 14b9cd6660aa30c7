/*
 * Checks that the offline list of more games keeps the entries it is given, opens their links
 * through the UrlOpener found in Services, and tracks whether it is showing.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/OfflineMoreGamesList.h"
#include "platform/services/OfflineUrlOpener.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

TEST(OfflineMoreGamesListTest, EntriesOpenTheirLinksThroughTheUrlOpener) {
    Engine engine;
    // Installed under its concrete type so that opened() can show which links got through from the
    // list.
    auto& urls = Services::Of(engine).Install<OfflineUrlOpener>();
    MoreGamesList& list = Services::Of(engine).moreGames();
    EXPECT_FALSE(list.isCreated());
    list.Create({{nullptr, "market://details?id=com.example.one"}, {nullptr, "javascript:x"}});
    EXPECT_TRUE(list.isCreated());
    EXPECT_EQ(list.entries().size(), 2u);
    list.OpenEntry(0);
    list.OpenEntry(1);  // refused by the opener
    list.OpenEntry(2);  // no such entry
    // One link remains of three calls. Index 2 lies just past the two entries and ends in a log
    // line, not in an out-of-range read.
    EXPECT_EQ(urls.opened(), std::vector<std::string>{"market://details?id=com.example.one"});
    EXPECT_TRUE(engine.log().Contains("more games: no entry 2"));
}

TEST(OfflineMoreGamesListTest, ShowAndHide) {
    Engine engine;
    MoreGamesList& list = Services::Of(engine).moreGames();
    list.Show();
    EXPECT_TRUE(list.isShowing());
    list.Hide();
    EXPECT_FALSE(list.isShowing());
}

}  // namespace
}  // namespace vx
