/*
 * Opens an SDL window with an OpenGL 3.3 core context and passes size, vsync and swap calls on to
 * SDL. Open works in stages (video subsystem, window, context) and records each one in a member as
 * it succeeds. The destructor reads those members, so it undoes just the stages that were reached,
 * also after an Open that failed halfway.
 */
#include "apps/desktop/Window.h"

#include <epoxy/gl.h>

namespace vx {

// Runs in the reverse order of Open: the context belongs to the window, and the window to the
// video subsystem.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, bool hidden,
                  std::string& error) {
    // Touches arrive as touches; the mouse events SDL would make of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only a real display counts: SDL would otherwise fall back to drawing nowhere.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A driver named in the environment skips the display check, so a run can still choose one
    // that needs no display.
    if (!chosen || !*chosen) {
        const char* x11 = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        const bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
        if (!hasX11 && !hasWayland) {
            error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        // X11 wins when both are set.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX11 ? "x11" : "wayland");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    // Set only after success, so that the destructor's quit pairs with an init that counted.
    initialised_ = true;
    // SDL reads these attributes when it creates the window and context, so they must come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context on this display (") + SDL_GetError() + ")";
        return false;
    }
    // The version comes as ten times major plus minor: 33 passes, 21 is reported as 2.1.
    if (epoxy_gl_version() < 33) {
        error = "the display offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", not 3.3";
        return false;
    }
    return true;
}

void Window::Size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::SetVSync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace vx
