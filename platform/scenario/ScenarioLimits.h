#pragma once
#include <cstddef>
#include <cstdint>

namespace vx {

// How much one scenario file may ask of the runner, so that no file keeps it busy for hours: a
// file beyond any of these is malformed (exit code 2, with the pointer of the step that passes
// it) and nothing runs. Files and documents are also held to InputFile's limits.
struct ScenarioLimits {
    static constexpr size_t kMaxSteps = 10'000;
    // One advance, or one until's timeout: an hour of game time.
    static constexpr int64_t kMaxStepSeconds = 3600;
    static constexpr int64_t kMaxStepFrames = 216'000;  // an hour at 60 frames a second
    // Every advance, until timeout and drag of a file together: a day of game time.
    static constexpr int64_t kMaxRunSeconds = 86'400;
};

}  // namespace vx
