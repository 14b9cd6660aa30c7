#pragma once
#include <string>

#include "platform/services/Service.h"

namespace vx {

// Opens web pages, store links and mail in the phone's own apps. Only what UrlPolicy allows is
// passed on; anything else is refused, logged and recorded as "url-refused".
class UrlOpener : public Service {
  public:
    using Interface = UrlOpener;
    using Service::Service;
    ~UrlOpener() override;

    // True when the address was handed to the platform.
    bool Open(const std::string& url);
    // Feedback mail: subject and body are escaped here.
    bool OpenMail(const std::string& address, const std::string& subject, const std::string& body);

  protected:
    // Opens an address that passed the checks. An implementation that starts a program passes
    // the address as one argument of its own, never through a shell.
    virtual void Launch(const std::string& url) = 0;
};

}  // namespace vx
