/*
 * Checks how the offline notification service keeps what is scheduled and when it lets go of it.
 * The fixture shares a FixedClock with the engine, so due times are exact; a test moves the clock
 * with Set and asks for the pending list again, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/FixedClock.h"
#include "platform/services/OfflineNotificationService.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

NotificationService::Notification Reminder(int id, int64_t hours, std::string text) {
    NotificationService::Notification n;
    n.id = id;
    // Hours become seconds here: 1 gives 3600 and 24 gives 86400.
    n.delaySeconds = hours * 3600;
    n.title = "Vantorix";
    n.message = " " + std::move(text);
    n.largeIcon = "app_icon";
    return n;
}

class OfflineNotificationServiceTest : public ::testing::Test {
  protected:
    OfflineNotificationServiceTest() {
        // The clock has to exist before the config that carries it, and the engine is built last
        // from that config, which is why engine is a pointer.
        clock = std::make_shared<FixedClock>(*DateTime::Parse("2024-03-07 10:00:00"));
        EngineConfig config;
        config.clock = clock;
        engine = std::make_unique<Engine>(config);
    }
    NotificationService& notes() { return Services::Of(*engine).notifications(); }
    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<Engine> engine;
};

TEST_F(OfflineNotificationServiceTest, PendingListIsSoonestFirstWithDueTimes) {
    // The later reminder is scheduled first, so the order of the result cannot come from
    // insertion. From 10:00, one hour gives 11:00 and 24 hours give 10:00 the next day.
    notes().Schedule(Reminder(7, 24, "Come back"));
    notes().Schedule(Reminder(3, 1, "Open now and play game!"));
    const auto pending = notes().PendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.id, 3);
    EXPECT_EQ(pending[0].due.ToText(), "2024-03-07 11:00:00");
    EXPECT_EQ(pending[1].due.ToText(), "2024-03-08 10:00:00");
    EXPECT_EQ(pending[1].notification.message, " Come back");
    // The log keeps call order, not due order, so id 3 is at index 1. The second space after the
    // bar is the one that Reminder puts before the text.
    EXPECT_EQ(engine->system<ServiceLog>()->All()[1].detail,
              "schedule id=3 in 3600 s: Vantorix |  Open now and play game!");
}

TEST_F(OfflineNotificationServiceTest, SameIdReplacesAndCancelAllEmptiesTheList) {
    notes().Schedule(Reminder(1, 1, "first"));
    notes().Schedule(Reminder(1, 2, "second"));
    ASSERT_EQ(notes().PendingNotifications().size(), 1u);
    EXPECT_EQ(notes().PendingNotifications()[0].notification.message, " second");
    notes().CancelAll();
    EXPECT_TRUE(notes().PendingNotifications().empty());
}

TEST_F(OfflineNotificationServiceTest, ShownOnceTheClockPassesItsDueTime) {
    notes().Schedule(Reminder(1, 1, "soon"));
    notes().Schedule(Reminder(2, 48, "later"));
    // One second past the due time of id 1, which drops out of the list. Id 2 is due 48 hours
    // after the start and stays.
    clock->Set(*DateTime::Parse("2024-03-07 11:00:01"));
    const auto pending = notes().PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.id, 2);
}

}  // namespace
}  // namespace vx
