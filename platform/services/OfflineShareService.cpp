/*
 * Simulates sharing through a chooser: an accepted share is kept, and the application is told that
 * focus was lost and later regained. The return of focus waits in `focus_` until Poll has run for
 * enough frames.
 */
#include "platform/services/OfflineShareService.h"

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"

namespace vx {

OfflineShareService::OfflineShareService(Engine& engine) : ShareService(engine) {
    std::vector<std::string> packages;
    const std::string list = engine.settings().GetString("installedPackages");
    size_t start = 0;
    while (start < list.size()) {
        // Without another comma, find gives npos, and min turns that into the end of the list;
        // `start` then passes the end and the loop stops.
        const size_t comma = std::min(list.find(',', start), list.size());
        std::string name = list.substr(start, comma - start);
        const size_t first = name.find_first_not_of(' ');
        const size_t last = name.find_last_not_of(' ');
        // Blank names are skipped: "a.b, c.d ,," gives "a.b" and "c.d".
        if (first != std::string::npos) packages.push_back(name.substr(first, last - first + 1));
        start = comma + 1;
    }
    SetInstalledPackages(std::move(packages));
}

void OfflineShareService::SetInstalledPackages(std::vector<std::string> packages) {
    installed_ = std::move(packages);
}

bool OfflineShareService::ShareText(const Intent& intent) {
    // An intent without a package skips the installed check.
    if (!intent.package.empty() && !IsInstalled(intent.package)) {
        Record("share", "refused: " + intent.package + " is not installed");
        return false;
    }
    Record("share", "package=" + intent.package + " subject=" + intent.subject);
    shared_.push_back(intent);
    Services::Of(engine()).application().ReportFocus(false);
    // The application is looked up when the call runs, and no owner is given to tie it to.
    focus_.After(chooserFrames_, nullptr,
                 [&e = engine()] { Services::Of(e).application().ReportFocus(true); });
    return true;
}

void OfflineShareService::Poll() {
    focus_.Poll();
}

}  // namespace vx
