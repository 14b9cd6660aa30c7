/*
 * Checks how a bonus's ready flag, kept under a preference key, follows the messages that a timer
 * sends to the bonus's object. The fixture puts an animation and the alert on one object, then
 * runs one frame before each test body. The tests drive the alert by message or by direct call and
 * read the outcome both from the stored key and from IsGain(), so the two must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/menus/SavedKeys.h"
#include "game/rewards/BonusAlertManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/core/Preferences.h"

namespace vx {
namespace {

constexpr const char* kFlag = "Bonus5MinuteReady";

// A bonus object as a timer carries it: the flag component and its attention animation.
class BonusAlertManagerTest : public ::testing::Test {
  protected:
    BonusAlertManagerTest() {
        GameObject* g = engine.CreateObject("Bonus");
        anim = g->AddComponent<Animation>();
        anim->clips = {{"Attention", 1.0f, true}};
        anim->clip = "Attention";
        // With automatic play off, an animation found playing later was started through the alert.
        anim->playAutomatically = false;
        alert = g->AddComponent<BonusAlertManager>();
        alert->anim = anim;
        alert->prefToSave = kFlag;
        engine.Step();
    }
    int Flag() const { return SavedKeys::Get(IntKey{kFlag}); }

    Engine engine;
    Animation* anim = nullptr;
    BonusAlertManager* alert = nullptr;
};

struct MessageCase {
    const char* name;
    int flagBefore;
    const char* message;  // as the bonus's timer sends it
    int flagAfter;
    bool animating;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusAlertMessageTest : public BonusAlertManagerTest,
                              public ::testing::WithParamInterface<MessageCase> {};

TEST_P(BonusAlertMessageTest, TheTimersMessagesSetTheStoredFlagAndTheAnimation) {
    const MessageCase& c = GetParam();
    // DueAgainWhileReady starts at 1 and must end at 1, so a repeated message sets the flag and
    // does not count it up.
    SavedKeys::Set(IntKey{kFlag}, c.flagBefore);
    alert->gameObject()->SendMessage(c.message);
    engine.Step();
    EXPECT_EQ(Flag(), c.flagAfter);
    EXPECT_EQ(alert->IsGain(), c.flagAfter > 0);
    EXPECT_EQ(anim->enabled(), c.animating);
    EXPECT_EQ(anim->IsPlaying("Attention"), c.animating);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BonusAlertMessageTest,
    ::testing::Values(MessageCase{"DueTimePassed", 0, "GainSomethingByTime", 1, true},
                      MessageCase{"DueAgainWhileReady", 1, "GainSomethingByTime", 1, true},
                      MessageCase{"NewDueTimeSet", 1, "TimeResetUpdateYourStuff", 0, false}),
    [](const ::testing::TestParamInfo<MessageCase>& i) { return std::string(i.param.name); });

TEST_F(BonusAlertManagerTest, ABonusIsReadyWhileItsStoredFlagIsAboveZero) {
    // Anything above zero counts as ready, 7 as much as 1, and a negative value reads as not
    // ready.
    for (int stored : {-3, 0, 1, 7}) {
        SavedKeys::Set(IntKey{kFlag}, stored);
        EXPECT_EQ(alert->IsGain(), stored > 0) << stored;
    }
}

TEST_F(BonusAlertManagerTest, WithoutAnAnimationTheFlagIsStillKept) {
    // The alert must skip the missing animation without skipping the write to the flag.
    alert->anim = {};
    alert->GainSomethingByTime();
    EXPECT_EQ(Flag(), 1);
    alert->TimeResetUpdateYourStuff();
    EXPECT_EQ(Flag(), 0);
}

TEST_F(BonusAlertManagerTest, WithoutAFlagNameNothingIsStoredAndItSaysSo) {
    alert->prefToSave.clear();
    alert->GainSomethingByTime();
    EXPECT_FALSE(alert->IsGain());
    // An empty key list shows that nothing was written under an empty name either.
    EXPECT_TRUE(engine.prefs().Keys().empty());
    const auto& lines = engine.log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "BonusAlertManager on /Bonus: no flag name is set; the bonus flag is not "
                        "kept"),
              lines.end());
}

}  // namespace
}  // namespace vx
