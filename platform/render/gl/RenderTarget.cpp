/*
 * Owns a framebuffer with a colour and a depth renderbuffer, whose picture can be read back, saved
 * or blitted to the window. Resize has to succeed first: until then the size stays 0, which Read
 * answers with no pixels and SavePng with false. The context that made the buffers must be current
 * when they are used or deleted, also in the destructor.
 */
#include "platform/render/gl/RenderTarget.h"

#include <stb_image_write.h>

#include <cstring>

namespace vx {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    // Zeroing the names and the size below makes a second call do nothing and lets Resize start
    // afresh.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Resize(int width, int height) {
    if (width < 1 || height < 1) return false;
    // The same size keeps the buffers and the picture in them; another size drops both.
    if (framebuffer_ && width == width_ && height == height_) return true;
    Release();
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the window's framebuffer bound, so callers bind framebuffer() before they draw.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Read(std::vector<uint8_t>& pixels) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    pixels.resize(row * static_cast<size_t>(height_));
    if (pixels.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; pictures count them from the top.
    std::vector<uint8_t> swap(row);
    // With 5 rows this swaps 0 with 4 and 1 with 3; the middle row is already in place.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = pixels.data() + row * static_cast<size_t>(y);
        uint8_t* b = pixels.data() + row * static_cast<size_t>(height_ - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

bool RenderTarget::SavePng(const std::string& path) const {
    std::vector<uint8_t> pixels;
    Read(pixels);
    if (pixels.empty()) return false;
    // Screenshots are opaque: the alpha left by blending says nothing to a viewer.
    size_t out = 0;
    // Packing in place works because writing never overtakes reading: pixel 2 is read from byte 8
    // and written at byte 6.
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) pixels[out++] = pixels[i + k];
    return stbi_write_png(path.c_str(), width_, height_, 3, pixels.data(), width_ * 3) != 0;
}

void RenderTarget::Present(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles count rows from the bottom, so the picture needs no flip here. GL allows
    // linear filtering for the colour buffer only.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vx
