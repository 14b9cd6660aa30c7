#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/DesktopApp.h"
#include "apps/desktop/VirtualDisplay.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace vx {

// A private virtual display (Xvfb) for the test program, with Mesa's software renderer and no
// sound device; started on first use. Empty when it is there; else why not.
std::string PrepareDisplay();

// Skips the test when Xvfb is not installed; fails it when Xvfb is there and does not start.
#define VX_NEED_DISPLAY()                                                       \
    do {                                                                        \
        if (!::vx::VirtualDisplay::Available()) GTEST_SKIP() << "no Xvfb";      \
        const std::string vxDisplayProblem = ::vx::PrepareDisplay();            \
        ASSERT_EQ(vxDisplayProblem, "") << "the virtual display did not start"; \
    } while (0)

// A picture as it was drawn, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    static Picture Of(const RenderTarget& target);
    // The pixel at column x and row y from the top, 0..1 per channel.
    Color At(int x, int y) const;
    // The mean colour of the pixels of `r` (column, row from the top, width, height).
    Color Mean(const Rect& r) const;
    // How many pixels of `r` are within `tolerance` of `c` in every channel, as a fraction.
    float Share(const Rect& r, const Color& c, float tolerance) const;
};

bool Near(const Color& a, const Color& b, float tolerance);
std::string Describe(const Color& c);

// A level in a hidden window of the given size, started; fails the test when it does not start.
struct WindowRun {
    WindowRun(int level, uint32_t seed, int width, int height, bool autopilot = false);
    std::ostringstream out, err;
    DesktopApp app;
    int started = -1;
};

}  // namespace vx
