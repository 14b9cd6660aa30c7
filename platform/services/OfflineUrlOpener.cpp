/*
 * Collects launched addresses in call order, repeats included, without opening them.
 */
#include "platform/services/OfflineUrlOpener.h"

namespace vx {

OfflineUrlOpener::OfflineUrlOpener(Engine& engine) : UrlOpener(engine) {}

void OfflineUrlOpener::Launch(const std::string& url) {
    opened_.push_back(url);
}

}  // namespace vx
