#pragma once
#include <string>
#include <vector>

namespace vx {

// What `vantorix check` runs: loads every scene of the build list, every template under
// templates/ and every animator graph under animators/, and reads the clip list, in one engine
// on the folder. Each problem is one message naming its file, and the check goes on past it. A
// folder that is missing or holds no build list is a problem too: nothing there would run.
class ContentCheck {
  public:
    static std::vector<std::string> Run(const std::string& contentDir);
};

}  // namespace vx
