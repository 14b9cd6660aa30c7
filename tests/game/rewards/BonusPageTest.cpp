/*
 * Checks that claiming a bonus restarts its timer only while its stored flag is above zero, and
 * leaves the other bonus alone. Two bonus objects each carry a probe timer and an alert, and the
 * page refers to both objects. A claim on a ready bonus reaches the probe, which counts the
 * restart and messages its own object; the alert there then clears the flag. That loop is why a
 * second claim finds nothing to do.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/SavedKeys.h"
#include "game/rewards/BonusAlertManager.h"
#include "game/rewards/BonusPage.h"
#include "platform/core/Core.h"

namespace vx {
namespace {

// Stands in for a bonus's timer: a restart stores nothing here but tells its object, as the
// timer does, that a new due time is set.
class BonusTimerProbe : public Component {
  public:
    int restarts = 0;
    void StartNextTime() {
        ++restarts;
        gameObject()->SendMessage("TimeResetUpdateYourStuff");
    }
};

// The page cannot know this test's type, so it reaches the method through the name registered
// here.
VX_REFLECT(BonusTimerProbe) {
    t.Method("StartNextTime", &BonusTimerProbe::StartNextTime);
}

class BonusPageTest : public ::testing::Test {
  protected:
    BonusPageTest() {
        page = engine.CreateObject("BonusPage")->AddComponent<BonusPage>();
        page->bonus5Minute = MakeBonus("Bonus5", "Bonus5MinuteReady", fiveMinute);
        page->bonus24Hour = MakeBonus("Bonus24", "Bonus24HourReady", dayLong);
        engine.Step();
    }
    // The probe comes back through the reference, so that a test can read its restart count later.
    GameObject* MakeBonus(const std::string& name, const std::string& flag,
                          BonusTimerProbe*& timer) {
        GameObject* g = engine.CreateObject(name);
        timer = g->AddComponent<BonusTimerProbe>();
        g->AddComponent<BonusAlertManager>()->prefToSave = flag;
        return g;
    }

    Engine engine;
    BonusPage* page = nullptr;
    BonusTimerProbe* fiveMinute = nullptr;
    BonusTimerProbe* dayLong = nullptr;
};

// Each pair holds the five-minute value first and the day-long value second.
struct ClaimCase {
    const char* name;
    int fiveFlag, dayFlag;
    void (BonusPage::*claim)();
    int fiveRestarts, dayRestarts;
    int fiveAfter, dayAfter;
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusPageClaimTest : public BonusPageTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(BonusPageClaimTest, OnlyAReadyBonusRestartsItsOwnTimer) {
    const ClaimCase& c = GetParam();
    SavedKeys::Set(IntKey{"Bonus5MinuteReady"}, c.fiveFlag);
    SavedKeys::Set(IntKey{"Bonus24HourReady"}, c.dayFlag);
    (page->*c.claim)();
    EXPECT_EQ(fiveMinute->restarts, c.fiveRestarts);
    EXPECT_EQ(dayLong->restarts, c.dayRestarts);
    EXPECT_EQ(SavedKeys::Get(IntKey{"Bonus5MinuteReady"}), c.fiveAfter);
    EXPECT_EQ(SavedKeys::Get(IntKey{"Bonus24HourReady"}), c.dayAfter);
    // A claim right after finds the bonus restarted and does nothing more.
    (page->*c.claim)();
    // The sum staying the same means that neither timer was restarted by the second claim.
    EXPECT_EQ(fiveMinute->restarts + dayLong->restarts, c.fiveRestarts + c.dayRestarts);
}

// With both flags at 1, claiming the five-minute bonus gives restarts 1 and 0 and leaves flags 0
// and 1. A refused claim leaves its flag untouched, so -1 stays -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonusPageClaimTest,
    ::testing::Values(
        ClaimCase{"ReadyFiveMinuteBonus", 1, 1, &BonusPage::Claim5MinuteBonus, 1, 0, 0, 1},
        ClaimCase{"ReadyDayLongBonus", 1, 1, &BonusPage::Claim24HourBonus, 0, 1, 1, 0},
        ClaimCase{"FiveMinuteBonusNotReady", 0, 1, &BonusPage::Claim5MinuteBonus, 0, 0, 0, 1},
        ClaimCase{"DayLongBonusBelowZero", 1, -1, &BonusPage::Claim24HourBonus, 0, 0, 1, -1}),
    [](const ::testing::TestParamInfo<ClaimCase>& i) { return std::string(i.param.name); });

TEST_F(BonusPageTest, AMissingBonusObjectOrFlagIsSkipped) {
    SavedKeys::Set(IntKey{"Bonus5MinuteReady"}, 1);
    page->bonus24Hour = {};
    page->Claim24HourBonus();
    // The probe stays on the object and the stored flag stays 1, so zero restarts shows that a
    // claim needs the alert component and not just the key.
    engine.Destroy(page->bonus5Minute->GetComponent<BonusAlertManager>());
    engine.Step();
    page->Claim5MinuteBonus();
    EXPECT_EQ(fiveMinute->restarts + dayLong->restarts, 0);
}

}  // namespace
}  // namespace vx
