/*
 * Keeps scheduled notifications with their due times and works out which are pending when asked.
 * Nothing fires at the due time: PendingNotifications compares each entry with the engine's clock
 * and leaves the stored list unchanged.
 */
#include "platform/services/OfflineNotificationService.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace vx {

OfflineNotificationService::OfflineNotificationService(Engine& engine)
    : NotificationService(engine) {}

void OfflineNotificationService::Schedule(const Notification& notification) {
    // A negative delay counts as 0, so -5 is due right now.
    const int64_t delay = std::max<int64_t>(notification.delaySeconds, 0);
    const DateTime due = engine().clock().Now().AddSeconds(delay);
    // Erasing before adding keeps at most one entry per id, with the newest text and due time.
    std::erase_if(scheduled_,
                  [&](const Pending& p) { return p.notification.id == notification.id; });
    scheduled_.push_back({notification, due});
    Record("notification", "schedule id=" + std::to_string(notification.id) + " in " +
                               std::to_string(delay) + " s: " + notification.title + " | " +
                               notification.message);
}

void OfflineNotificationService::CancelAll() {
    scheduled_.clear();
    Record("notification", "cancel all");
}

std::vector<NotificationService::Pending> OfflineNotificationService::PendingNotifications() const {
    const DateTime now = engine().clock().Now();
    std::vector<Pending> out;
    for (const auto& p : scheduled_)
        if (p.due > now) out.push_back(p);
    // Stable, so entries due at the same time stay in scheduling order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    return out;
}

}  // namespace vx
