#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace vx {

// Requests the game makes to the phone's services (ads, pages to open, notifications). Headless
// runs have no services; they keep the requests so tools and scenario files can check them.
class ServiceLog : public EngineSystem {
  public:
    struct Request {
        std::string kind;    // "ad", "url", "notification", ...
        std::string detail;  // what was asked for, as the caller words it
    };

    void Record(std::string kind, std::string detail);
    const std::vector<Request>& All() const { return requests_; }
    // Requests recorded since the last call.
    std::vector<Request> TakeNew();

  private:
    std::vector<Request> requests_;
    size_t taken_ = 0;
};

}  // namespace vx
