#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace vx {

// A decoded picture: 8-bit RGBA pixels, rows from the top.
class Picture {
  public:
    Picture() = default;
    Picture(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    // (0, 0) is the top-left pixel; outside the picture reads as clear.
    Color32 Pixel(int x, int y) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace vx
