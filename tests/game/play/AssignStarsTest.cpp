/*
 * Checks that a level card shows as many stars as its own level's stored count, and none for a
 * count outside 0 to 3. Each case stores a count, builds a card with three stars and steps the
 * engine once so that the component can apply it.
 */
#include <gtest/gtest.h>

#include "game/play/AssignStars.h"
#include "platform/core/Core.h"
#include "platform/core/Preferences.h"
#include "tests/CaseName.h"

namespace vx::testing {
namespace {

struct StarsCase {
    int stored;  // -100: no key
    int shown;
};
void PrintTo(const StarsCase& c, std::ostream* os) {
    if (c.stored == -100)
        *os << "no stored count";
    else
        *os << "stored " << c.stored;
}

class AssignStarsTest : public ::testing::TestWithParam<StarsCase> {
  protected:
    Engine engine;
};

TEST_P(AssignStarsTest, ShowsAsManyStarsAsTheLevelsBestCount) {
    if (GetParam().stored != -100) engine.prefs().SetInt("level4stars", GetParam().stored);
    engine.prefs().SetInt("level5stars", 3);  // another level's count is not this card's
    GameObject* button = engine.CreateObject("Level4");
    std::vector<GameObject*> stars;
    for (int i = 0; i < 3; ++i) stars.push_back(engine.CreateObject("Star", button));
    auto* assign = button->AddComponent<AssignStars>();
    // Set before the step, since the component builds its key from this number when it starts.
    assign->currentLevel = 4;
    for (GameObject* s : stars) assign->stars.push_back(s);
    engine.Step();
    // With a count of 2, stars 0 and 1 are on and star 2 is off. A stored 4 switches them all off;
    // it isn't cut down to 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->activeSelf(), i < GetParam().shown) << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, AssignStarsTest,
                         ::testing::Values(StarsCase{-100, 0}, StarsCase{0, 0}, StarsCase{1, 1},
                                           StarsCase{2, 2}, StarsCase{3, 3}, StarsCase{4, 0},
                                           StarsCase{-1, 0}),
                         vx::test::PrintedName{});

}  // namespace
}  // namespace vx::testing
