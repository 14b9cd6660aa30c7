/*
 * Builds groups of bodies with matching health displays and checks that, half a second after
 * start, one random body and the display at the same index remain active. The tests confirm that
 * the choice is made once, that each index can come up, and that empty or unequal lists are
 * handled.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/ui/RandomlyActivate.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

class RandomlyActivateTest : public EnemyFixture {
  protected:
    // Three active bodies, each with an active health display.
    RandomlyActivate* Group() {
        GameObject* g = engine.CreateObject("EnemyGroup");
        auto* ra = g->AddComponent<RandomlyActivate>();
        for (int i = 0; i < 3; ++i) {
            // Bodies are children of the group and go with it, while the displays below stand
            // alone and must be destroyed separately.
            ra->allObjects.push_back(engine.CreateObject("Body" + std::to_string(i), g));
            ra->allHealthGui.push_back(engine.CreateObject("Gui" + std::to_string(i)));
        }
        return ra;
    }
    static int Active(const std::vector<Ref<GameObject>>& list) {
        int n = 0;
        // Counts each object's own flag, whatever its parent's state. Entries are dereferenced
        // unchecked, so the lists must hold no empty references.
        for (const auto& g : list) n += g->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(RandomlyActivateTest, ShowsExactlyOneBodyAndItsDisplayHalfASecondAfterStart) {
    RandomlyActivate* ra = Group();
    engine.Step();
    EXPECT_EQ(RandomlyActivate::instance.get(), ra);
    engine.Advance(0.45);
    EXPECT_EQ(Active(ra->allObjects), 3) << "not before 0.5 s";
    engine.Advance(0.1);
    ASSERT_EQ(Active(ra->allObjects), 1);
    EXPECT_EQ(Active(ra->allHealthGui), 1);
    // The same index must pick both the body and its display, which the two checks below confirm.
    const auto n = static_cast<size_t>(ra->randomObjectNumber);
    ASSERT_LT(n, 3u);
    EXPECT_TRUE(ra->allObjects[n]->activeSelf());
    EXPECT_TRUE(ra->allHealthGui[n]->activeSelf());
    // Long enough for a repeating timer to have chosen again.
    engine.Advance(2);
    EXPECT_EQ(Active(ra->allObjects), 1) << "chosen once";
}

TEST_F(RandomlyActivateTest, EveryBodyCanBeTheChosenOne) {
    std::set<int> chosen;
    // Seeds are fixed, so the test gives the same result on each run; 40 draws leave ample room
    // for all three indices to turn up.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine.random().Seed(seed);
        RandomlyActivate* ra = Group();
        engine.Advance(0.6);
        ASSERT_EQ(Active(ra->allObjects), 1) << "seed " << seed;
        chosen.insert(ra->randomObjectNumber);
        engine.Destroy(ra->gameObject());
        for (const auto& g : ra->allHealthGui) engine.Destroy(g.get());
        // Completes the destruction before the next round builds its group.
        engine.Step();
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

TEST_F(RandomlyActivateTest, ShortOrEmptyListsChooseSafely) {
    GameObject* g = engine.CreateObject("EnemyGroup");
    auto* ra = g->AddComponent<RandomlyActivate>();
    engine.Advance(0.6);
    // With nothing to choose from, the number stays a plain 0 and the lists are not indexed.
    EXPECT_EQ(ra->randomObjectNumber, 0);

    // Two bodies and a spare display: every display goes dark, only the chosen body's returns.
    GameObject* h = engine.CreateObject("Pair");
    auto* pair = h->AddComponent<RandomlyActivate>();
    // The lists are filled after the component is added but before time advances, so the delayed
    // choice sees them complete.
    pair->allObjects = {engine.CreateObject("A", h), engine.CreateObject("B", h)};
    pair->allHealthGui = {engine.CreateObject("GuiA"), engine.CreateObject("GuiB"),
                          engine.CreateObject("GuiSpare")};
    engine.Advance(0.6);
    EXPECT_EQ(Active(pair->allObjects), 1);
    EXPECT_EQ(Active(pair->allHealthGui), 1);
    // Index 2 has no body, so this display can never be the chosen one and must stay dark.
    EXPECT_FALSE(pair->allHealthGui[2]->activeSelf());
}

}  // namespace
}  // namespace vx::testing
