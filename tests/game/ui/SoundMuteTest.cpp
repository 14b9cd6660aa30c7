/*
 * Drives the sound switch through its two pictures and the stored "soundKey", where 0 means on and
 * 1 means off. The first step makes the pictures match the store, and each SoundCheck call then
 * flips the stored value and the pictures together. Further cases cover an empty store, a value
 * other than 0 and 1, and a switch without pictures.
 */
#include <gtest/gtest.h>

#include "game/ui/SoundMute.h"
#include "platform/core/Preferences.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class SoundMuteTest : public UiFixture {
  protected:
    // The switch with both pictures showing, as a scene may have left them.
    SoundMute* Switch() {
        GameObject* g = Make("SoundBtn");
        auto* s = g->AddComponent<SoundMute>();
        s->soundOn = Make("On", g);
        s->soundOff = Make("Off", g);
        return s;
    }
    // Which pictures show: on, off.
    static std::pair<bool, bool> Shown(const SoundMute* s) {
        // Dereferences both pictures, so the case without pictures has to check the store instead.
        return {s->soundOn->activeSelf(), s->soundOff->activeSelf()};
    }
};

TEST_F(SoundMuteTest, ShowsTheStoredStateAndEachPressTogglesAndStoresIt) {
    engine.prefs().SetInt("soundKey", 1);
    SoundMute* s = Switch();
    engine.Step();
    EXPECT_EQ(Shown(s), std::make_pair(false, true)) << "off at start";
    const std::pair<int, std::pair<bool, bool>> presses[] = {
        {0, {true, false}}, {1, {false, true}}, {0, {true, false}}};
    for (const auto& [stored, shown] : presses) {
        // The call goes by method name, so a renamed SoundCheck fails here at run time.
        ASSERT_TRUE(s->CallMethod("SoundCheck"));
        EXPECT_EQ(engine.prefs().GetInt("soundKey", -1), stored);
        EXPECT_EQ(Shown(s), shown) << "after storing " << stored;
    }
}

TEST_F(SoundMuteTest, AnEmptyStoreMeansSoundOn) {
    SoundMute* s = Switch();
    engine.Step();
    EXPECT_EQ(Shown(s), std::make_pair(true, false));
    s->SoundCheck();
    // With nothing stored the switch counted as on, so the first press stores 1.
    EXPECT_EQ(engine.prefs().GetInt("soundKey"), 1);
}

TEST_F(SoundMuteTest, AnyOtherStoredValueIsShownAsItWasAndNeverToggled) {
    engine.prefs().SetInt("soundKey", 2);
    SoundMute* s = Switch();
    engine.Step();
    EXPECT_EQ(Shown(s), std::make_pair(true, true));
    s->SoundCheck();
    EXPECT_EQ(engine.prefs().GetInt("soundKey"), 2);
    EXPECT_EQ(Shown(s), std::make_pair(true, true));
}

TEST_F(SoundMuteTest, MissingPicturesAreSkipped) {
    GameObject* g = Make("SoundBtn");
    auto* s = g->AddComponent<SoundMute>();
    engine.Step();
    s->SoundCheck();
    EXPECT_EQ(engine.prefs().GetInt("soundKey"), 1);
}

}  // namespace
}  // namespace vx::testing
