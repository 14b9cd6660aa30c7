/*
 * Checks when the second and third worlds open, which banner announces them and how the worlds
 * move in. Each test stores a count of unlocked levels, loads the scene and reads the result from
 * the scene's objects. The banner state is kept in two stored text keys, so the worlds test loads
 * the scene a second time with the same store to see that a banner doesn't come back.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/SelectMode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kWorlds = "/Canvas/Worlds";

class SelectModeTest : public MenuFixture {
  protected:
    // The count has to be stored before the load, because the scene decides on its locks and
    // banner as it opens.
    void Open(int unlocked) {
        prefs().SetInt("unlockLevels", unlocked);
        Load("0_SelectMode");
    }
    // Open means both that the lock is hidden and that the button accepts presses; a world with
    // just one of the two reads as closed.
    bool Open2() {
        return !Shown(kWorlds + "/Mode2/Lock") && Get<Button>(kWorlds + "/Mode2")->interactable;
    }
    bool Open3() {
        return !Shown(kWorlds + "/Mode3/Lock") && Get<Button>(kWorlds + "/Mode3")->interactable;
    }
    // A hidden banner reads as empty text whatever its label holds, which lets the table use ""
    // for no banner.
    std::string Banner() {
        return Shown("/Canvas/Banner") ? Get<Text>("/Canvas/Banner/Text")->text : "";
    }
};

struct WorldCase {
    int unlocked;
    bool second, third;
    const char* banner;
    const char* sunkissed;
    const char* international;
};
void PrintTo(const WorldCase& c, std::ostream* os) {
    *os << c.unlocked << " levels unlocked";
}

class SelectModeWorldsTest : public SelectModeTest,
                             public ::testing::WithParamInterface<WorldCase> {};

// The rows sit on the limits: 5 and 6 levels for the second world, 11 for the third. At 21 both
// worlds are open, yet no banner is due.
TEST_P(SelectModeWorldsTest, WorldsOpenAtTheirThresholdsWithTheirBannerOnce) {
    const WorldCase& c = GetParam();
    Open(c.unlocked);
    EXPECT_EQ(Open2(), c.second);
    EXPECT_EQ(Open3(), c.third);
    EXPECT_EQ(Banner(), c.banner);
    EXPECT_EQ(prefs().GetString("sunkissedtween"), c.sunkissed);
    EXPECT_EQ(prefs().GetString("internationalTween"), c.international);

    Load("0_SelectMode");
    EXPECT_EQ(Banner(), "") << "a banner shows once";
    EXPECT_EQ(Open2(), c.second);
    EXPECT_EQ(Open3(), c.third);
}

INSTANTIATE_TEST_SUITE_P(
    Unlocked, SelectModeWorldsTest,
    ::testing::Values(WorldCase{1, false, false, "", "sunkissedlocked", "internationalTween"},
                      WorldCase{5, false, false, "", "sunkissedlocked", "internationalTween"},
                      WorldCase{6, true, false, SelectMode::kSecondWorldText, "sunkissedunlocked",
                                "internationalTween"},
                      // A jump past the second world's banner never shows it.
                      WorldCase{11, true, true, SelectMode::kThirdWorldText, "sunkissedlocked",
                                "internationalTweenUnlocked"},
                      WorldCase{21, true, true, "", "sunkissedlocked", "internationalTween"}),
    vx::test::PrintedName{});

TEST_F(SelectModeTest, TheBannerGoesAfterFiveSeconds) {
    Open(6);
    engine.Advance(4.9);
    EXPECT_EQ(Banner(), SelectMode::kSecondWorldText);
    // 5.6 s in all, leaving room after the five seconds for the banner to disappear.
    engine.Advance(0.7);
    EXPECT_FALSE(Shown("/Canvas/Banner"));
    EXPECT_EQ(Get<Text>("/Canvas/Banner/Text")->text, "");
}

TEST_F(SelectModeTest, TheWorldsRiseIntoPlaceOneAfterAnother) {
    Open(1);
    auto y = [&](int n) {
        return At(kWorlds + "/Mode" + std::to_string(n))->transform()->localPosition().y;
    };
    // Still at the start position straight after opening, so the entrance must not have moved
    // anything yet.
    EXPECT_FLOAT_EQ(y(1), -500);
    EXPECT_FLOAT_EQ(y(3), -500);
    // World 1 is done at 0.1 + 0.25 = 0.35 s, while world 3 hasn't begun by 0.4 s; it arrives by
    // 0.9 s.
    engine.Advance(0.4);
    EXPECT_NEAR(y(1), 0, 1e-3) << "0.1 s delay and 0.25 s";
    EXPECT_FLOAT_EQ(y(3), -500) << "still waiting";
    engine.Advance(0.5);
    EXPECT_NEAR(y(3), 0, 1e-3);
}

TEST_F(SelectModeTest, ALockedWorldRefusesThePress) {
    Open(1);
    // The worlds have arrived by now, so the refusal comes from the lock and not from the
    // entrance.
    engine.Advance(1);
    EXPECT_FALSE(Click(kWorlds + "/Mode2"));
    engine.Advance(0.5);
    EXPECT_EQ(engine.activeSceneName(), "0_SelectMode");
}

}  // namespace
}  // namespace vx::testing
