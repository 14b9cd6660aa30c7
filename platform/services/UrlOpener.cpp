/*
 * Checks an address with UrlPolicy, then records it and launches it, or logs the refusal.
 */
#include "platform/services/UrlOpener.h"

#include "platform/core/Engine.h"
#include "platform/services/UrlPolicy.h"

namespace vx {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::Open(const std::string& url) {
    if (auto refusal = UrlPolicy::Refusal(url)) {
        // Escaped first, so a line break in the address cannot split the log line.
        const std::string shown = UrlPolicy::Printable(url);
        engine().log().Write("url refused (" + *refusal + "): " + shown);
        Record("url-refused", shown);
        return false;
    }
    Record("url", url);
    Launch(url);
    return true;
}

bool UrlOpener::OpenMail(const std::string& address, const std::string& subject,
                         const std::string& body) {
    // The address goes in unescaped; Open checks it.
    return Open(UrlPolicy::MailTo(address, subject, body));
}

}  // namespace vx
