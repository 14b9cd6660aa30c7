/*
 * Looks for an exact, case-sensitive package name in a list fetched anew for each call.
 */
#include "platform/services/ShareService.h"

#include <algorithm>

namespace vx {

ShareService::~ShareService() = default;

bool ShareService::IsInstalled(const std::string& package) const {
    const auto packages = InstalledPackages();
    return std::find(packages.begin(), packages.end(), package) != packages.end();
}

}  // namespace vx
