/*
 * Drives a cover zombie through its scene start, the sprint to its first cover, its volleys, hits
 * taken at different moments and the walks between three covers. Points and speeds go on the
 * zombie before Begin, while flags, area and opening wait that must differ from the start's values
 * are set after it, because the start overwrites them. The frames then run and the recorded events
 * are read back by name, with times measured from an arrival, a hit or a cover change. The route
 * fixture adds three routes with their cover objects, and the area cases reuse it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/enemies/EnemyActions.h"
#include "game/enemies/EnemyHiding.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "tests/CaseName.h"
#include "tests/game/enemies/ZombieRecorder.h"

namespace vx::testing {
namespace {

// A cover zombie with its animator, muzzle and body rotator, a player in range and the gun
// sound object, recorded frame by frame.
class EnemyHidingTest : public ZombieRecorder {
  protected:
    EnemyHidingTest() : ZombieRecorder({0, 10, 0}, {{EnemyHiding::kFireSound, 0.1f}}, "CoverBolt") {
        // yRot is the stance yaw that the tests measure every heading against, so 89.5 degrees
        // counts as an offset of -0.5.
        z = ZombieBody("CoverZombie", "cover_zombie.json")->AddComponent<EnemyHiding>();
        z->speed = 2;
        z->rotationSpeed = 5;
        z->yRot = 90;
    }
    // The alert flag is static and outlives the zombie, so it is lowered here for the next test.
    ~EnemyHidingTest() override { GameManager::sendAlert = false; }

    float LocalYaw() const { return z->transform()->localEulerAngles().y; }
    Vector3 Position() const { return z->transform()->position(); }

    EnemyHiding* z = nullptr;
};

TEST_F(EnemyHidingTest, SceneStartClearsTheFlagsAndStartsPacingRight) {
    // Each value starts out different from what the start should leave, so a field the start
    // failed to write would show.
    z->isAlert = z->isReached = z->isRunning = z->isWalkingLeft = true;
    z->area = 3;
    z->shootStartTime = 9;
    Begin();
    EXPECT_EQ(z->Myself.get(), z->gameObject());
    EXPECT_FALSE(z->isAlert);
    EXPECT_FALSE(z->isReached);
    EXPECT_FALSE(z->isRunning);
    EXPECT_FALSE(z->isWalkingLeft);
    EXPECT_TRUE(z->isWalkingRight);
    EXPECT_FLOAT_EQ(z->shootStartTime, 2.5f);
    EXPECT_EQ(z->area, 1);
}

// ---------------------------------------------------------------- stance window

struct StanceCase {
    float offset;  // arrival yaw minus yRot
    bool firesOnArrival;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter.
void PrintTo(const StanceCase& c, std::ostream* os) {
    *os << "offset " << c.offset << (c.firesOnArrival ? ", fires on arrival" : ", turns first");
}

class EnemyHidingStanceTest : public EnemyHidingTest,
                              public ::testing::WithParamInterface<StanceCase> {};

TEST_P(EnemyHidingStanceTest, VolleyStartsOnlyInsideTheWindowBelowTheStance) {
    const StanceCase c = GetParam();
    // Sprints 6 units straight along its heading, so it arrives facing yRot + offset.
    const float heading = z->yRot + c.offset;
    // The target lies along the zombie's own forward direction, so the sprint needs no turn and
    // the offset survives until arrival.
    z->transform()->SetEulerAngles({0, heading, 0});
    z->runningTarget = Point(z->transform()->forward() * 6);
    Begin();
    Alert();
    EXPECT_TRUE(z->isRunning);
    EXPECT_EQ(Count("run"), 1u);
    ASSERT_TRUE(RunUntil([&] { return z->isReached; }, 3)) << "never arrived";
    EXPECT_TRUE(Close(Position(), z->runningTarget->position(), 0));
    EXPECT_TRUE(rotator->enabled());
    // DeltaAngle gives the signed turn from the stance to the present yaw, so an arrival at 88.5
    // degrees reads as -1.5.
    EXPECT_NEAR(Mathf::DeltaAngle(z->yRot, LocalYaw()), c.offset, 0.05f);
    EXPECT_EQ(z->IsRunning("StartShooting"), c.firesOnArrival);
    // Arrival alone does not end the run state: it stays up while the zombie still has to turn and
    // falls when the volley starts.
    EXPECT_EQ(z->isRunning, !c.firesOnArrival);
    if (!c.firesOnArrival) {
        // Keeps turning toward the stance and fires the frame it is inside the window.
        double inside = -1;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Keeps the first frame in which the yaw was inside the window. The comparison
                // after the loop then shows that the volley began in that same frame and not one
                // later.
                if (inside < 0 && EnemyActions::LocalYawWithin(*z->transform(), z->yRot, -1, 0))
                    inside = Now();
                return z->IsRunning("StartShooting");
            },
            10))
            << "never entered the window, yaw " << LocalYaw();
        EXPECT_DOUBLE_EQ(inside, Now()) << "the turn and the check share a frame";
        EXPECT_FALSE(z->isRunning);
        // The window lies on one side, from one degree below the stance up to the stance itself.
        // The small excess allowed above it covers the conversion of the rotation back to angles.
        EXPECT_LE(Mathf::DeltaAngle(z->yRot, LocalYaw()), 0.001f) << "read-back slack only";
        EXPECT_GE(Mathf::DeltaAngle(z->yRot, LocalYaw()), -1.0f);
    }
    const double start = Now();
    // Just past the 2.5 s opening wait, enough for the first shot.
    Run(2.6);
    ASSERT_FALSE(Times("projectile").empty());
    EXPECT_NEAR(Times("projectile")[0] - start, 2.5, 0.02) << "after the opening wait";
}

// With the stance at 90 degrees these arrive at 89.5, inside the window, at 90.5, just above it,
// and at 88.5, below its lower edge of 89.
INSTANTIATE_TEST_SUITE_P(Window, EnemyHidingStanceTest,
                         ::testing::Values(StanceCase{-0.5f, true}, StanceCase{0.5f, false},
                                           StanceCase{-1.5f, false}),
                         test::PrintedName{});

// ---------------------------------------------------------------- the volley

TEST_F(EnemyHidingTest, VolleyFiresTwoBurstsAroundAQuietDuckAndHurtsTwice) {
    Begin();
    z->HurtAndShootAgain();  // standing without pacing points: only the volley runs
    const double hit = Now();
    // A zero run still steps a frame, which the animator needs to take up the hurt trigger.
    Run(0);
    EXPECT_EQ(Count("hurt"), 1u) << "the hit's animation";
    ASSERT_TRUE(RunUntil([&] { return z->isChanging; }, 12));
    const double opening = hit + 2.5;
    // Seven shots 0.2 s apart, the seventh being the duck's, then 5 s of quiet from 1.2 to 6.2 and
    // six more shots: 13 in total. The sixth shot falls at 1.0 in the first burst and at 7.2 in
    // the second, which are the two damage times.
    const std::vector<double> shots = {0,   0.2, 0.4, 0.6, 0.8, 1.0, 1.2,
                                       6.2, 6.4, 6.6, 6.8, 7.0, 7.2};
    EXPECT_EQ(From("projectile", opening), shots);
    EXPECT_EQ(From("sound", opening), shots) << "every round with the gun sound";
    EXPECT_EQ(From("damage", opening), (std::vector<double>{1.0, 7.2}))
        << "right after the sixth shot of each burst";
    EXPECT_EQ(From("hide", opening), (std::vector<double>{1.2}));
    EXPECT_EQ(Count("shoot"), 12u) << "the duck's round plays \"hide\", not \"shoot\"";
    // The volley ends one more 0.2 s gap after its last shot at 7.2.
    EXPECT_NEAR(Now() - opening, 7.4, kTol);
    // Shots fall on both ends of this span, so the zero counts what lies strictly between them.
    EXPECT_EQ(CountBetween("projectile", opening + 1.2, opening + 6.2), 0u);
    EXPECT_EQ(CountBetween("damage", opening + 1.2, opening + 6.2), 0u);
    EXPECT_FALSE(z->isReached);
    EXPECT_FALSE(z->IsRunning("StartShooting")) << "one volley, then the cover change";
    // "reload" and "run" are set together; the animator takes one a frame.
    Run(0.1);
    ASSERT_EQ(Count("reload"), 1u);
    ASSERT_EQ(Count("run"), 1u);
    // Either trigger may be taken first, so the earlier of the two marks the moment the volley
    // ended.
    EXPECT_NEAR(std::min(Times("reload")[0], Times("run")[0]) - opening, 7.4, kTol);
    // Nothing to walk: no route, so no further volley.
    Run(20);
    EXPECT_EQ(Count("projectile"), 13u);
    EXPECT_EQ(Count("damage"), 2u);
}

TEST_F(EnemyHidingTest, SilentWhileSoundIsOff) {
    SavedKeys::Set(SavedKeys::soundKey, 1);
    Begin();
    z->HurtAndShootAgain();
    // A whole volley needs 2.5 + 7.4 = 9.9 s, so 11 s covers every round.
    Run(11);
    EXPECT_EQ(Count("projectile"), 13u);
    EXPECT_EQ(Count("sound"), 0u);
}

// ---------------------------------------------------------------- hits

enum class Volley { Restarted, Untouched, Ended };

// The state the zombie is put in just before a hit and what becomes of its running volley: begun
// anew, left on its old schedule, or gone.
struct HitCase {
    const char* name;
    bool running, changing, active;
    Volley outcome;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class EnemyHidingHitTest : public EnemyHidingTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHidingHitTest, HitSetsTheOpeningWaitAndRestartsTheVolleyUnlessSprintingToChange) {
    const HitCase c = GetParam();
    z->runningTarget = Point({0, 0, 1000});  // a sprint that lasts the test
    Begin();
    // The start sets the zombie pacing. Clearing the flag leaves it with just the movement the
    // case asks for.
    z->isWalkingRight = false;
    z->HurtAndShootAgain();
    Run(1);  // a volley under way, its first shot 1.5 s off
    // A value other than 2.5, so the check after the hit proves that the hit wrote the wait, even
    // in the cases where the volley is not restarted.
    z->shootStartTime = 7;
    z->isRunning = c.running;
    z->isChanging = c.changing;  // with no route to walk
    // The volley's start is forgotten here, so the counts below cover what follows the hit.
    events.clear();
    // Deactivating stops the coroutine. A hit in this state still sets the wait but starts
    // nothing, and activating the object again does not bring the volley back.
    if (!c.active) z->gameObject()->SetActive(false);
    z->HurtAndShootAgain();
    const double hit = Now();
    EXPECT_FLOAT_EQ(z->shootStartTime, 2.5f);
    if (!c.active) z->gameObject()->SetActive(true);
    Run(3);
    EXPECT_EQ(Count("hurt") > 0, c.outcome == Volley::Restarted) << "the hurt animation";
    if (c.outcome == Volley::Ended) {
        EXPECT_EQ(Count("projectile"), 0u);
        EXPECT_FALSE(z->IsRunning("StartShooting"));
        return;
    }
    ASSERT_FALSE(Times("projectile").empty());
    // A volley left alone was started 1 s before the hit, so 1.5 s of its 2.5 s wait remain; a
    // restarted one waits the full 2.5 s again.
    EXPECT_NEAR(Times("projectile")[0] - hit, c.outcome == Volley::Restarted ? 2.5 : 1.5, 0.02);
}

// Sprinting or changing alone still lets a hit restart the volley; the two together leave it
// running as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyHidingHitTest,
    ::testing::Values(HitCase{"Standing", false, false, true, Volley::Restarted},
                      HitCase{"Sprinting", true, false, true, Volley::Restarted},
                      HitCase{"WalkingARoute", false, true, true, Volley::Restarted},
                      HitCase{"SprintingWithAChangePending", true, true, true, Volley::Untouched},
                      HitCase{"Inactive", false, false, false, Volley::Ended}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyHidingTest, HitWhilePacingStartsAVolleyAndThePacingGoesOn) {
    z->target1 = Point({-3, 0, 0}, 270);
    z->target2 = Point({3, 0, 0}, 90);
    z->speed = 6;  // half a second an end-to-end walk
    Begin();
    Run(0.2);
    z->HurtAndShootAgain();
    const double hit = Now();
    std::vector<float> xs;
    // The result is not checked here, because the count below fails if 13 shots did not come
    // within the limit.
    RunUntil(
        [&] {
            xs.push_back(Position().x);
            return Count("projectile") == 13;
        },
        12);
    EXPECT_EQ(Count("projectile"), 13u);
    EXPECT_EQ(Count("damage"), 2u);
    EXPECT_NEAR(Times("projectile")[0] - hit, 2.5, 0.02);
    EXPECT_FALSE(z->isAlert);
    EXPECT_EQ(Count("idle"), 2u) << "an idle pause at each end during the volley";
    EXPECT_GE(Count("walk"), 1u);
    const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    // The extremes match the two points, so the walk reaches both ends without passing them.
    EXPECT_FLOAT_EQ(*lo, -3);
    EXPECT_FLOAT_EQ(*hi, 3);
}

// ---------------------------------------------------------------- cover changes

// A zombie whose first cover is where it stands, already facing inside its stance window, with
// three routes and the cover objects that end them, each a unit past the route's last point.
class EnemyHidingRouteTest : public EnemyHidingTest {
  protected:
    // The zombie starts on its first cover at 89.5 degrees, inside the stance window, so it fires
    // without a sprint or a turn. Area 1's cover has a yaw of 45, unlike the stance, to tell
    // turning to the stance from copying the cover. Route 1 is 6 + 6 = 12 units, which takes 1 s.
    EnemyHidingRouteTest() {
        z->speed = 4;  // routes walked at 12 a second
        z->rotationSpeed = 20;
        z->totalAreas = 3;
        z->transform()->SetEulerAngles({0, z->yRot - 0.5f, 0});
        z->runningTarget = Point({0, 0, 0});
        z->wayPointList = {Point({0, 0, 6}), Point({6, 0, 6})};
        z->area1TweenObj = Point({7, 0, 6}, 45)->gameObject();
        z->wayPointListArea2 = {Point({0, 0, 6}), Point({0, 0, 12}), Point({6, 0, 12})};
        z->area2TweenObj = Point({7, 0, 12}, 200)->gameObject();
        z->wayPointListArea3 = {Point({-6, 0, 0})};
        z->area3TweenObj = Point({-7, 0, 0}, 300)->gameObject();
    }
    // Runs until the area changes; notes each waypoint of the route walked as it is stood on
    // ("2.0" is the first point of area 2's route). False when no change comes in time.
    bool UntilCoverChange(double limit = 15) {
        const int from = z->area;
        // Counts frames at 60 a second, so the default limit of 15 s is 900 frames.
        for (int i = 0; i < limit * 60; ++i) {
            // Area and walking state are read before the frame because the frame that reaches the
            // last point may also switch the area. Reading them afterwards would look that point
            // up on the next route and miss it.
            const int area = z->area;
            const bool walking = z->isChanging;
            Run(0);
            if (walking) Note(area);
            if (z->area != from) return true;
        }
        return false;
    }
    // Adds a waypoint when the zombie's position equals it. Remembering the last one noted keeps a
    // point from being added again while the zombie stands on it, and empty entries are skipped.
    void Note(int area) {
        const std::vector<Ref<Transform>>& route = *z->RouteOf(area);
        for (size_t i = 0; i < route.size(); ++i)
            if (route[i] && route[i]->position() == Position() && route[i].get() != last_) {
                last_ = route[i].get();
                visited += std::to_string(area) + "." + std::to_string(i) + " ";
            }
    }
    Vector3 CoverPosition(int area) const { return z->CoverOf(area)->transform()->position(); }

    std::string visited;

  private:
    Transform* last_ = nullptr;
};

TEST_F(EnemyHidingRouteTest, CyclesThroughTheThreeCoversWalkingEachRouteWhole) {
    Begin();
    Alert();
    Run(0);
    ASSERT_TRUE(z->IsRunning("StartShooting")) << "fires at its first cover";
    // One walk between covers: the area it starts from, the area that follows, the waypoints
    // expected on the way and the yaw held once in cover.
    struct Leg {
        int left, next;
        std::string route;
        float yawAfter;  // area 1's cover turns to the stance; the others keep their own yaw
    };
    const std::vector<Leg> legs = {{1, 2, "1.0 1.1 ", 90},
                                   {2, 3, "2.0 2.1 2.2 ", 200},
                                   {3, 1, "3.0 ", 300},
                                   {1, 2, "1.0 1.1 ", 90}};
    size_t projectiles = 0;
    for (const Leg& leg : legs) {
        SCOPED_TRACE("leaving area " + std::to_string(leg.left));
        visited.clear();
        ASSERT_TRUE(UntilCoverChange());
        // The event list keeps growing over the legs, so each volley is counted as the rise since
        // the previous change.
        EXPECT_EQ(Count("projectile") - projectiles, 13u) << "one volley before the change";
        projectiles = Count("projectile");
        EXPECT_EQ(z->area, leg.next);
        EXPECT_EQ(visited, leg.route);
        EXPECT_EQ(z->currentWayPoint, 0);
        EXPECT_FALSE(z->targetWayPoint);
        EXPECT_FALSE(z->isChanging);
        // Leaving area 1 is the leg that raises this flag again, and it is also the leg that ends
        // at the stance yaw of 90.
        EXPECT_EQ(z->isReached, leg.left == 1);
        EXPECT_TRUE(z->IsRunning("StartShooting")) << "the volley restarts";
        Run(1.2);
        EXPECT_TRUE(Close(Position(), CoverPosition(leg.left), 1e-3f)) << "glided into cover";
        EXPECT_NEAR(Mathf::DeltaAngle(leg.yawAfter, LocalYaw()), 0, 0.01f);
        // The second look at the yaw shows that it holds after the glide and does not drift on.
        Run(2);
        EXPECT_NEAR(Mathf::DeltaAngle(leg.yawAfter, LocalYaw()), 0, 0.01f);
    }
    // Four whole volleys give 8. The fifth is 3.2 s old here, short of its first damage at 2.5 +
    // 1.0 = 3.5 s.
    EXPECT_EQ(Count("damage"), 2u * legs.size());
}

TEST_F(EnemyHidingRouteTest, HitOnTheRouteRestartsTheVolleyWithoutStoppingTheWalk) {
    Begin();
    Alert();
    ASSERT_TRUE(RunUntil([&] { return z->isChanging; }, 12));
    Run(0.5);  // halfway along area 1's 12-unit route
    const Vector3 before = Position();
    z->HurtAndShootAgain();
    const double hit = Now();
    EXPECT_TRUE(z->IsRunning("StartShooting"));
    Run(0);
    EXPECT_TRUE(z->isChanging);
    EXPECT_GT((Position() - before).magnitude(), 0.1f) << "still walking";
    ASSERT_TRUE(UntilCoverChange(1));
    const double change = Now();
    EXPECT_NEAR(change - hit, 0.5, 0.05) << "the hit did not slow the walk";
    // The count at the change doubles as the index of the first shot after it.
    const size_t before_ = Count("projectile");
    Run(3.2);
    ASSERT_GT(Count("projectile"), before_);
    const double first = Times("projectile")[before_];
    // The volley started by the hit would have fired 2.0 s after the change, as it was already 0.5
    // s old. A first shot at 2.5 s shows that its wait began again.
    EXPECT_NEAR(first - change, 2.5, 0.02) << "the change restarted the volley again";
}

TEST_F(EnemyHidingRouteTest, EmptyRouteStopsTheCoverChangeUntilAHit) {
    z->wayPointList.clear();
    Begin();
    Alert();
    ASSERT_TRUE(RunUntil([&] { return z->isChanging; }, 12));
    const Vector3 at = Position();
    Run(30);
    EXPECT_EQ(Count("projectile"), 13u) << "no volley without a cover change";
    EXPECT_TRUE(Close(Position(), at, 0));
    EXPECT_EQ(z->area, 1);
    z->HurtAndShootAgain();
    // Long enough for the 9.9 s volley that the hit starts, which doubles the totals to 26 shots
    // and 4 damages.
    Run(10);
    EXPECT_EQ(Count("projectile"), 26u);
    EXPECT_EQ(Count("damage"), 4u);
}

TEST_F(EnemyHidingRouteTest, EmptyWaypointIsPassedOver) {
    // The route becomes point, gap, point, so the indices visited are 0 and 2.
    z->wayPointList.insert(z->wayPointList.begin() + 1, Ref<Transform>{});
    Begin();
    Alert();
    ASSERT_TRUE(RunUntil([&] { return z->isChanging; }, 12));
    visited.clear();
    ASSERT_TRUE(UntilCoverChange(3));
    EXPECT_EQ(visited, "1.0 1.2 ");
    EXPECT_TRUE(Logged("waypoint 1 of area 1 is empty"));
}

// A route's end for one area and one total, and whether the cycle can carry on from the area it
// leads to.
struct AreaCase {
    int from, totalAreas;
    int next;         // area after walking `from`'s route
    bool changes;     // glides and fires again
    bool lastChange;  // the area it comes to gives no further change
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << "area " << c.from << " of " << c.totalAreas << " to " << c.next
        << (c.changes ? ", changes" : ", stays") << (c.lastChange ? ", last change" : "");
}

class EnemyHidingAreaTest : public EnemyHidingRouteTest,
                            public ::testing::WithParamInterface<AreaCase> {};

TEST_P(EnemyHidingAreaTest, NextAreaAfterTheRoute) {
    const AreaCase c = GetParam();
    z->totalAreas = c.totalAreas;
    Begin();
    z->isWalkingRight = false;
    // Set after Begin, which puts the area back to 1; raising the change flag then sends the
    // zombie straight onto this area's route without a volley first.
    z->area = c.from;
    z->isChanging = true;
    const std::vector<Ref<Transform>>& route = *z->RouteOf(c.from);
    // A change shows as a new area. Where none comes, the area stays and the waypoint index stops
    // at the route's size, so either one ends the wait.
    ASSERT_TRUE(RunUntil(
        [&] { return z->area != c.from || z->currentWayPoint == static_cast<int>(route.size()); },
        3));
    // Equal as the engine compares positions, to a hundred-thousandth.
    EXPECT_TRUE(Close(Position(), route.back()->position(), 1e-5f)) << "walked the route";
    EXPECT_EQ(z->area, c.next);
    EXPECT_EQ(z->isChanging, !c.changes);
    EXPECT_EQ(z->IsRunning("StartShooting"), c.changes);
    Run(1.1);
    EXPECT_TRUE(
        Close(Position(), c.changes ? CoverPosition(c.from) : route.back()->position(), 1e-3f));
    // One volley takes 9.9 s, so 20 s leaves room for a route and the start of a second one if the
    // cycle continues.
    Run(20);
    if (c.lastChange) {
        EXPECT_EQ(Count("projectile"), c.changes ? 13u : 0u) << "at most the one volley";
    } else {
        EXPECT_GT(Count("projectile"), 13u) << "the cycle goes on";
    }
}

// From area 3 a total of 3 or 4 leads back to 1, 5 leads on to 4, and 2 leaves the zombie at the
// end of the route with neither glide nor volley. The area 2 case moves on to 3 although its total
// is 1.
INSTANTIATE_TEST_SUITE_P(Cycle, EnemyHidingAreaTest,
                         ::testing::Values(AreaCase{1, 3, 2, true, false},
                                           AreaCase{2, 1, 3, true, true},  // no wrap
                                           AreaCase{3, 3, 1, true, false},
                                           AreaCase{3, 4, 1, true, false},
                                           AreaCase{3, 5, 4, true, true},  // area 4 has no route
                                           AreaCase{3, 2, 3, false, true}),
                         test::PrintedName{});

}  // namespace
}  // namespace vx::testing
