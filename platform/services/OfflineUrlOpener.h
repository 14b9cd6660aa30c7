#pragma once
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace vx {

// Headless runs open nothing: the addresses that passed are kept, in order.
class OfflineUrlOpener : public UrlOpener {
  public:
    explicit OfflineUrlOpener(Engine& engine);
    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    void Launch(const std::string& url) override;

  private:
    std::vector<std::string> opened_;
};

}  // namespace vx
