/*
 * Checks the two menu buttons that open the leaderboard and the achievements, using offline game
 * services whose recorded requests tell what a press asked for. A first press only signs in and a
 * later one opens the screen; without an ad manager a press asks for nothing. A last test runs the
 * handlers on bare objects, outside the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/social/ShowAchHandler.h"
#include "game/social/ShowLBHandler.h"
#include "platform/services/OfflineGameServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "tests/CaseName.h"
#include "tests/game/social/SocialFixture.h"

namespace vx::testing {
namespace {

// The menu's Leaders and Awards buttons, whose handlers attach their clicks when the scene
// starts.
struct HandlerCase {
    const char* name;
    const char* button;
    // The exact text of the request recorded when the screen opens.
    const char* shown;
};
void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowScreenHandlersTest : public SocialFixture,
                               public ::testing::WithParamInterface<HandlerCase> {
  protected:
    // Installed while the fixture is constructed, so the services are in place before OpenMenu
    // loads the scene.
    OfflineGameServices& games = Services::Of(engine).Install<OfflineGameServices>();
    std::string Path() const { return std::string(kMenuSet) + "/" + GetParam().button; }
    int Count(const std::string& detail) const {
        int n = 0;
        for (const auto& r : Requests("gameServices")) n += r == detail;
        return n;
    }
};

TEST_P(ShowScreenHandlersTest, APressSignsInFirstAndThenOpensTheScreen) {
    games.ScriptSignIn(true);
    OpenMenu();
    // A second listener would run the handler twice for one press.
    ASSERT_EQ(Get<Button>(Path())->onClick.size(), 1u);
    ASSERT_TRUE(Click(Path()));
    EXPECT_EQ(Count("sign in"), 1);
    EXPECT_EQ(Count(GetParam().shown), 0);
    // Gives the scripted sign-in two frames to finish. The later total of 1 rules out that both
    // the sign-in and the second press opened the screen.
    engine.Step(2);
    ASSERT_TRUE(Click(Path()));
    EXPECT_EQ(Count(GetParam().shown), 1);
}

TEST_P(ShowScreenHandlersTest, WithoutAnAdManagerAPressDoesNothing) {
    OpenMenu(false);
    // Counted after the menu has loaded, so requests made while loading don't matter.
    const size_t before = Requests("gameServices").size();
    ASSERT_TRUE(Click(Path()));
    EXPECT_EQ(Requests("gameServices").size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowScreenHandlersTest,
    ::testing::Values(HandlerCase{"Leaderboard", "LeaderboardBtn", "show leaderboard"},
                      HandlerCase{"Achievements", "AchievementsBtn", "show achievements"}),
    vx::test::PrintedName());

TEST(ShowScreenHandlersAloneTest, AnObjectWithoutAButtonSaysSo) {
    Engine engine;
    engine.CreateObject("Plain")->AddComponent<ShowLBHandler>();
    engine.CreateObject("Other")->AddComponent<ShowAchHandler>();
    engine.Step();
    std::vector<std::string> lines;
    for (const auto& l : engine.log().Lines())
        if (l.find("has no button to work on") != std::string::npos) lines.push_back(l);
    // Comparing whole lists also fixes the order and allows one line per handler.
    EXPECT_EQ(lines, (std::vector<std::string>{"ShowLBHandler: /Plain has no button to work on",
                                               "ShowAchHandler: /Other has no button to work on"}));
}

}  // namespace
}  // namespace vx::testing
