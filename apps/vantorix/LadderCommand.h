#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace vx {

struct LadderOptions {
    std::optional<uint32_t> seed;
    double timeLimit = 300;  // a level
    std::string prefsPath;
};

// `vantorix play --all`: every level in order on one store, as far as the unlocks allow, with a
// line a level and a table.
int PlayLadder(const LadderOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace vx
