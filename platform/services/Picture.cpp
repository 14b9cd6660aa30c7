/*
 * Holds pixels whose byte count always matches the size.
 */
#include "platform/services/Picture.h"

namespace vx {

Picture::Picture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // A 2x3 picture needs exactly 24 bytes; on a mismatch it becomes empty, 0x0.
    if (width_ <= 0 || height_ <= 0 ||
        rgba_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
        width_ = height_ = 0;
        rgba_.clear();
    }
}

Color32 Picture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

}  // namespace vx
