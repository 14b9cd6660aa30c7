#pragma once
#include "platform/services/NotificationService.h"

namespace vx {

// Notifications of headless and desktop runs: nothing is shown; a scheduled notification is
// pending until the run's clock passes its due time.
class OfflineNotificationService : public NotificationService {
  public:
    explicit OfflineNotificationService(Engine& engine);

    void Schedule(const Notification& notification) override;
    void CancelAll() override;
    std::vector<Pending> PendingNotifications() const override;

  private:
    std::vector<Pending> scheduled_;
};

}  // namespace vx
