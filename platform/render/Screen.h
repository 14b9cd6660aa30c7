#pragma once

namespace vx {

// The screen size in pixels: the "screenWidth" and "screenHeight" settings of the current run
// (1280 x 800 unless set). The desktop build writes the window size there.
class Screen {
  public:
    static int width();
    static int height();
    // Ignores sizes below 1. Without a running engine there is nothing to set.
    static void SetResolution(int width, int height);
};

}  // namespace vx
