#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// An off-screen colour and depth buffer of a given size: screenshots and checks render here,
// and the window shows it by a copy.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the buffers, or remakes them for a new size; false when the driver refuses.
    bool Resize(int width, int height);
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA bytes, rows from the top.
    void Read(std::vector<uint8_t>& pixels) const;
    // Writes the pixels as a PNG; false when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // Copies the picture to the window's own buffer, scaled to its size.
    void Present(int windowWidth, int windowHeight) const;

  private:
    void Release();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace vx
