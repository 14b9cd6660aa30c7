#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/math/Color.h"
#include "platform/services/Service.h"

namespace vx {

// Local reminder notifications the phone shows later, while the game may not be running.
class NotificationService : public Service {
  public:
    using Interface = NotificationService;
    using Service::Service;
    ~NotificationService() override;

    struct Notification {
        int id = 0;  // a second notification with the same id replaces the first
        int64_t delaySeconds = 0;
        std::string title;
        std::string message;
        std::string smallIcon;
        Color smallIconColor = Color::white();
        std::string largeIcon;
        std::string ticker;
        bool sound = true;
        bool vibrate = true;
        bool lights = true;
    };
    struct Pending {
        Notification notification;
        DateTime due;  // local time it shows
    };

    virtual void Schedule(const Notification& notification) = 0;
    virtual void CancelAll() = 0;
    // Those not shown yet, soonest first.
    virtual std::vector<Pending> PendingNotifications() const = 0;
};

}  // namespace vx
