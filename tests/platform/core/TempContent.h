#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace vx::test {

// A throw-away content directory for tests that load scene, template and build-list files.
class TempContent {
  public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::string& dir() const { return dir_; }
    // Writes `text` to `relative` (folders are created); returns `relative` for chaining.
    const std::string& Write(const std::string& relative, const std::string& text) const;
    // An engine config that reads this directory.
    EngineConfig Config() const;

  private:
    std::string dir_;
};

}  // namespace vx::test
