#pragma once
#include <SDL.h>

#include <string>

namespace vx {

// An SDL window with an OpenGL 3.3 core context made current on it.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a one-line reason: no display, or no OpenGL 3.3 there.
    bool Open(const std::string& title, int width, int height, bool hidden, std::string& error);
    bool isOpen() const { return window_ != nullptr; }
    // In window points, as mouse positions come.
    void Size(int& width, int& height) const;
    // In pixels, as drawing goes (larger than the points on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void SetVSync(bool on);
    void Swap();
    SDL_Window* handle() const { return window_; }
    uint32_t id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool initialised_ = false;
};

}  // namespace vx
