#pragma once
#include <string>
#include <vector>

#include "platform/services/Service.h"

namespace vx {

// The phone's share intents: a text sent to one app through the share chooser, and the list of
// installed packages to tell whether that app is there.
class ShareService : public Service {
  public:
    using Interface = ShareService;
    using Service::Service;
    ~ShareService() override;

    struct Intent {
        std::string subject;
        std::string text;
        std::string package;  // the one app to offer; empty offers every app that takes text
        std::string chooserTitle;
    };

    virtual std::vector<std::string> InstalledPackages() const = 0;
    bool IsInstalled(const std::string& package) const;
    // Opens the chooser; false (and nothing opens) when the intent's app is not installed.
    // The chooser covers the game, which loses focus until it closes.
    virtual bool ShareText(const Intent& intent) = 0;
};

}  // namespace vx
