/*
 * Checks which reminders Notifynow hands to the notification service, with what text and delay.
 * The engine runs on a fixed clock, so due times can be compared exactly. Tests prepare saved keys
 * and a leftover notification first, then let a scheduler start, either from the start scene or
 * through Make(), and read the service's pending list. That order matters because the scheduler
 * reads its keys and tables and does its cancelling and scheduling once it becomes active.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/menus/SavedKeys.h"
#include "game/rewards/Notifynow.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

const DateTime kStart = *DateTime::FromFields(2024, 3, 7, 10, 0, 0);

class NotifynowTest : public ::testing::Test {
  protected:
    NotifynowTest() {
        EngineConfig cfg;
        cfg.clock = std::make_shared<FixedClock>(kStart);
        cfg.settingsOverrides = {{"productName", "Vantorix 3D"}};
        engine = std::make_unique<Engine>(cfg);
    }
    NotificationService& notifications() { return Services::Of(*engine).notifications(); }
    std::vector<NotificationService::Pending> Pending() {
        return notifications().PendingNotifications();
    }
    // A scheduler made with these tables, as a scene creates it (its tables set before it runs).
    Notifynow* Make(std::vector<std::string> texts, std::vector<int> hours) {
        GameObject* g = engine->CreateObject("Notifications");
        g->SetActive(false);
        auto* n = g->AddComponent<Notifynow>();
        n->Allnotificaiontexts = std::move(texts);
        n->AllTimervalueinhrs = std::move(hours);
        g->SetActive(true);
        return n;
    }
    // Leaves a notification due in ten minutes, sooner than the shortest reminder of one hour. If
    // a scheduler failed to cancel it, it would come first in the pending list and shift the
    // others.
    void Stray() {
        NotificationService::Notification n;
        n.id = 7;
        n.delaySeconds = 600;
        n.message = "left from the last run";
        notifications().Schedule(n);
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(NotifynowTest, TheStartSceneSchedulesEachReminderWithItsTextAndDelay) {
    Stray();
    ASSERT_TRUE(engine->LoadSceneNow("0_Splash"));
    Notifynow* n = Notifynow::Instance.get();
    ASSERT_NE(n, nullptr);
    const std::vector<int> hours{1, 24, 48, 72, 120, 168, 360, 528, 720};
    EXPECT_EQ(n->AllTimervalueinhrs, hours);
    ASSERT_EQ(n->Allnotificaiontexts.size(), hours.size());
    const auto pending = Pending();
    // Has to stop the test on a mismatch, since the loop below indexes pending by the positions of
    // hours.
    ASSERT_EQ(pending.size(), hours.size()) << "the stray one is cancelled";
    std::set<int> ids;
    for (size_t i = 0; i < hours.size(); ++i) {
        const auto& p = pending[i];
        // The list comes soonest first and the hours ascend, so position i is reminder i. For i =
        // 0 that is 11:00 on the same day, a delay of 3600 seconds.
        EXPECT_EQ(p.due, kStart.AddHours(hours[i])) << i;
        EXPECT_EQ(p.notification.delaySeconds, int64_t{hours[i]} * 3600) << i;
        // The message carries a leading space that the table's text does not have.
        EXPECT_EQ(p.notification.message, " " + n->Allnotificaiontexts[i]) << i;
        EXPECT_EQ(p.notification.title, "Vantorix 3D");
        EXPECT_EQ(p.notification.smallIcon, Notifynow::kSmallIcon);
        EXPECT_EQ(p.notification.smallIconColor, Color(0, 0.5f, 0));
        EXPECT_EQ(p.notification.largeIcon, "app_icon");
        EXPECT_EQ(p.notification.ticker, "Ticker");
        EXPECT_TRUE(p.notification.sound && p.notification.vibrate && p.notification.lights);
        EXPECT_GE(p.notification.id, 0);
        EXPECT_LT(p.notification.id, INT_MAX);
        ids.insert(p.notification.id);
    }
    // Ids collected in a set shrink it when two are equal, so nine entries mean nine distinct ids.
    EXPECT_EQ(ids.size(), hours.size());
    // The scheduler's fields describe the last reminder it scheduled.
    EXPECT_EQ(n->Notificationindexvalue, 8);
    EXPECT_EQ(n->Timervalueinhrs, 720);
    EXPECT_EQ(n->content, n->Allnotificaiontexts.back());
    // Asked of the service: the stray one, the cancel, then the nine.
    std::vector<std::string> asked;
    for (const auto& r : engine->system<ServiceLog>()->All())
        if (r.kind == "notification") asked.push_back(r.detail);
    // Eleven requests: one from Stray(), one cancel and nine reminders. The cancel has to sit at
    // position 1, because coming any later it would take new reminders with it.
    ASSERT_EQ(asked.size(), 2 + hours.size());
    EXPECT_EQ(asked[1], "cancel all");
}

TEST_F(NotifynowTest, StoppedNotificationsLeaveThePendingOnesAlone) {
    Stray();
    // Set before Make(), since activating the object is what runs the scheduler. The switch holds
    // back the cancelling as well as the scheduling.
    SavedKeys::Set(SavedKeys::Stopnotification, 1);
    Make({"a", "b"}, {1, 2});
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.message, "left from the last run");
}

struct IndexCase {
    const char* name;
    int texts, delays, storedIndex;
    std::vector<int> scheduled;  // indices, soonest first
};

// GoogleTest finds this by argument type when it prints a parameter, so it has to stay in the
// namespace of IndexCase.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class NotifynowIndexTest : public NotifynowTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(NotifynowIndexTest, SchedulesOnlyIndicesBothTablesHold) {
    const IndexCase& c = GetParam();
    std::vector<std::string> texts;
    std::vector<int> hours;
    for (int i = 0; i < c.texts; ++i) texts.push_back("text " + std::to_string(i));
    for (int i = 0; i < c.delays; ++i) hours.push_back(i + 1);
    Stray();
    SavedKeys::Set(SavedKeys::Notificationtimerindex, c.storedIndex);
    Make(texts, hours);
    const auto pending = Pending();
    std::vector<int> got;
    for (const auto& p : pending) {
        // Delay i is i + 1 hours, so 10800 seconds lead back to index 2. The stray one's 600
        // seconds would give -1 and fail both comparisons, which makes the cases with an empty
        // list check the cancel too.
        const int index = static_cast<int>(p.notification.delaySeconds / 3600) - 1;
        EXPECT_EQ(p.notification.message, " text " + std::to_string(index));
        got.push_back(index);
    }
    EXPECT_EQ(got, c.scheduled);
}

// Scheduling starts at the stored index and needs both a text and a delay: 4 texts, 2 delays and
// start 0 give 0 and 1. A negative start is not taken as zero, since -2 with three entries gives
// index 0 alone. INT_MAX is there because counting on from it would overflow an int.
INSTANTIATE_TEST_SUITE_P(Cases, NotifynowIndexTest,
                         ::testing::Values(IndexCase{"EveryReminderOnce", 3, 3, 0, {0, 1, 2}},
                                           IndexCase{"MoreTextsThanDelays", 4, 2, 0, {0, 1}},
                                           IndexCase{"MoreDelaysThanTexts", 2, 5, 0, {0, 1}},
                                           IndexCase{"FromTheStoredIndexOn", 4, 4, 2, {2, 3}},
                                           IndexCase{"StoredIndexPastTheTables", 3, 3, 7, {}},
                                           IndexCase{"NegativeStoredIndex", 3, 3, -2, {0}},
                                           IndexCase{"LargestStoredIndex", 3, 3, INT_MAX, {}},
                                           IndexCase{"NoTextsOnlyCancels", 0, 3, 0, {}}),
                         [](const ::testing::TestParamInfo<IndexCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ within the suite.
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace vx
