#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "apps/desktop/DesktopAudio.h"
#include "apps/desktop/DesktopInput.h"
#include "apps/desktop/DesktopOptions.h"
#include "apps/desktop/FramePacer.h"
#include "apps/desktop/Window.h"
#include "apps/vantorix/PlaySession.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/RenderTarget.h"

namespace vx {

class Autopilot;
class Engine;
class Narrator;

// The game in a window: the level session of `vantorix play`, its frames stepped at the engine's
// fixed step whatever the display's rate, the window's mouse, touches and keys fed to the same
// input system as headless input, the frame's final state drawn after its logic (drawing reads,
// never writes) and the recorded sounds played. With the autopilot the same player as the
// headless runs plays, through input, and narrates on `out`.
class DesktopApp {
  public:
    DesktopApp(DesktopOptions options, std::ostream& out, std::ostream& err);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window and loads the level. 0, or the exit code after one line on `err`: 2 when
    // there is no display (or no OpenGL 3.3 on it), 1 when the content fails.
    int Start();
    // Plays until the window is closed; the exit code.
    int Run();
    // Steps to the options' game time, draws off screen and writes the PNG; the exit code.
    int Screenshot();

    // One display frame `realSeconds` after the last: window events, the logic steps now due,
    // the drawing. False once the window was asked to close.
    bool Frame(double realSeconds);
    // `frames` logic steps, each after the window's events and, with `draw`, drawn.
    void StepFrames(int frames, bool draw = true);
    // Draws the current state into the off-screen picture and shows it in the window; false
    // (logged once) when the display's OpenGL cannot make a picture of the screen's size.
    bool Draw();

    PlaySession& session() { return *session_; }
    Engine& engine();
    Window& window() { return window_; }
    GlRenderer& renderer() { return renderer_; }
    RenderTarget& target() { return target_; }
    // The window's own diagnostics (renderer, sound), echoed on standard error; the game's log
    // stays as headless runs have it.
    Log& log() { return log_; }
    uint64_t logicFrames() const { return logicFrames_; }

  private:
    void PumpEvents();
    void LogicStep();
    void FollowWindowSize();

    DesktopOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    Log log_;
    std::unique_ptr<PlaySession> session_;
    Window window_;
    GlRenderer renderer_;
    RenderTarget target_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<DesktopAudio> audio_;
    std::unique_ptr<Autopilot> pilot_;
    std::unique_ptr<Narrator> narrator_;
    FramePacer pacer_;
    uint64_t logicFrames_ = 0;
    bool targetRefused_ = false;
};

}  // namespace vx
