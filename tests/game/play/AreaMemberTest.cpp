/*
 * Checks the lookup that turns an area number into one of several numbered members. AreaMember
 * takes an owner, a table of member pointers and a number, and returns the member's address or
 * null. The last test checks the same numbering on the two game classes.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "game/enemies/EnemyHiding.h"
#include "game/play/AreaMember.h"
#include "game/play/HelicopterManager.h"

namespace vx {
namespace {

struct ThreeAreas {
    int first = 10, second = 20, third = 30;
};
// Table entry 0 belongs to area 1, so the order here is the numbering.
constexpr int ThreeAreas::*kAreas[] = {&ThreeAreas::first, &ThreeAreas::second, &ThreeAreas::third};

TEST(AreaMemberTest, AreasCountFromOneAndNothingLiesOutside) {
    ThreeAreas a;
    const struct {
        int k;
        const int* member;
    } cases[] = {{-1, nullptr},  {0, nullptr},  {1, &a.first},
                 {2, &a.second}, {3, &a.third}, {4, nullptr}};
    // Compares addresses, so a copy holding the same value would fail.
    for (const auto& c : cases) EXPECT_EQ(AreaMember(a, kAreas, c.k), c.member) << "area " << c.k;
}

TEST(AreaMemberTest, ConstOwnerGivesAReadOnlyMemberAndAWritableOneOtherwise) {
    ThreeAreas a;
    const ThreeAreas& view = a;
    static_assert(std::is_same_v<decltype(AreaMember(view, kAreas, 1)), const int*>);
    *AreaMember(a, kAreas, 2) = 21;
    EXPECT_EQ(*AreaMember(view, kAreas, 2), 21);
}

// Each numbered member answers for its own area in the classes that use the table.
TEST(AreaMemberTest, HelicopterManagerAndEnemyHidingPickTheirNumberedMembers) {
    HelicopterManager hm;
    EXPECT_EQ(&hm.Route(1), &hm.wayPointList);
    EXPECT_EQ(&hm.Route(5), &hm.wayPointListArea5);
    // Route returns a reference and can't answer with null, so an area outside the table gives an
    // empty list.
    EXPECT_TRUE(hm.Route(6).empty());
    EXPECT_EQ(hm.AreaEnemies(3), &hm.EnemiesArray_Area3);
    EXPECT_EQ(hm.AreaEnemies(0), nullptr);
    EXPECT_EQ(hm.HoverPose(4), nullptr) << "no pose set";

    EnemyHiding z;
    EXPECT_EQ(z.RouteOf(2), &z.wayPointListArea2);
    EXPECT_EQ(z.RouteOf(4), nullptr);
    EXPECT_EQ(z.CoverOf(0), nullptr);
}

}  // namespace
}  // namespace vx
