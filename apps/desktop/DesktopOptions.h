#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "apps/vantorix/PlaySession.h"

namespace vx {

// The window's command line: the level options of `vantorix play`, the autopilot, a screenshot
// at a game time, and the window's size.
struct DesktopOptions {
    // The name error lines start with.
    static constexpr const char* kCommand = "vantorix-desktop";

    PlayOptions play;
    bool autopilot = false;
    std::string screenshot;     // PNG path; empty: play in the window
    double at = 0;              // unscaled game seconds for the screenshot
    double timeLimit = 0;       // game seconds after which the window closes; 0: none
    int width = 0, height = 0;  // 0: the settings' screen size
    bool hidden = false;        // no window on screen (screenshots, tests)
    bool measure = false;       // time the scene and the canvas apart (benchmarks)

    // Returns 0 and fills `opts`, or 2 after telling `err` what is wrong.
    static int Parse(const std::vector<std::string>& args, DesktopOptions& opts, std::ostream& err);
    static void PrintUsage(std::ostream& out);
};

}  // namespace vx
