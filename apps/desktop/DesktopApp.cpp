/*
 * Runs a level session in a window, with input, sound and an optional autopilot around it. Start
 * builds the parts in dependency order, and Run, StepFrames or Screenshot then advance the game.
 * Each pass feeds window events to the input, runs logic steps, and may draw the resulting state
 * to an off-screen target that is shown in the window. The engine belongs to the session, so
 * engine() and whatever uses it need Start to have succeeded first.
 */
#include "apps/desktop/DesktopApp.h"

#include <algorithm>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/Narrator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"

namespace vx {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Overrides the screen size only when both sides are positive. With the default 0 x 0 the object
// stays empty and the settings' own size holds.
nlohmann::json SizeSettings(const DesktopOptions& o) {
    nlohmann::json s = nlohmann::json::object();
    if (o.width > 0 && o.height > 0) {
        s["screenWidth"] = o.width;
        s["screenHeight"] = o.height;
    }
    return s;
}

}  // namespace

// The pacer's 1/60 s step only stands in until Start learns the engine's frame time.
DesktopApp::DesktopApp(DesktopOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), pacer_(1.0 / 60.0) {
    log_.SetEcho(true);
}

DesktopApp::~DesktopApp() {
    // The sound device calls back into the mixer until it is closed.
    audio_.reset();
    // These were built on the engine or one of its systems, so the session that owns it goes last.
    narrator_.reset();
    pilot_.reset();
    input_.reset();
    session_.reset();
}

Engine& DesktopApp::engine() {
    return session_->engine();
}

int DesktopApp::Start() {
    session_ = std::make_unique<PlaySession>(options_.play, SizeSettings(options_));
    Engine& e = engine();
    pacer_ = FramePacer(e.frameTime());
    // Checked before any window opens, so a level without a scene exits with 1 even where there is
    // no display.
    if (!session_->HasLevelScene(DesktopOptions::kCommand, err_)) return 1;

    // The game is laid out for landscape: a phone's portrait size turns as the phone would.
    const Vector2 screen = InputSystem::ScreenSize(e);
    const int w = static_cast<int>(std::max(screen.x, screen.y));
    const int h = static_cast<int>(std::min(screen.x, screen.y));
    std::string error;
    if (!window_.Open("Vantorix 3D", w, h, options_.hidden, error)) {
        err_ << DesktopOptions::kCommand << ": " << error << "\n";
        return 2;
    }
    // A hidden window has no viewer to keep pace with, so its swaps need not wait for the display.
    window_.SetVSync(!options_.hidden);
    GlRenderer::Config config;
    config.textureDir = e.ContentPath("textures");
    config.fontFile = e.settings().GetString("fontFile", kDefaultFont);
    config.measure = options_.measure;
    if (!renderer_.Init(config, log_, error)) {
        err_ << DesktopOptions::kCommand << ": " << error << "\n";
        return 2;
    }
    input_ = std::make_unique<DesktopInput>(*e.system<InputSystem>());
    audio_ = std::make_unique<DesktopAudio>(e.ContentPath("audio"), log_);
    // A screenshot run never opens the device. Update is still called at each step and copes
    // without one.
    if (options_.screenshot.empty()) audio_->Open();
    // Done before LoadLevel, so the level loads against the drawable's real size rather than the
    // configured one.
    FollowWindowSize();

    if (options_.autopilot) {
        out_ << "play level " << session_->level() << ", seed " << session_->seed()
             << ", in the window\n";
        narrator_ = std::make_unique<Narrator>(e, out_);
    }
    // The narrator exists before the load and is polled even when it fails, so what happened
    // during loading is told. The pilot is made only for a level that loaded.
    const bool loaded = session_->LoadLevel(DesktopOptions::kCommand, err_);
    if (narrator_) narrator_->Poll();
    if (!loaded) return 1;
    if (options_.autopilot) pilot_ = std::make_unique<Autopilot>(e);
    return 0;
}

void DesktopApp::FollowWindowSize() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    Screen::SetResolution(w, h);
}

void DesktopApp::PumpEvents() {
    int pw = 0, ph = 0;
    window_.Size(pw, ph);
    const Vector2 points(static_cast<float>(pw), static_cast<float>(ph));
    const Vector2 screen = InputSystem::ScreenSize(engine());
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_->Handle(event, points, screen);
    // A new size takes effect between frames, so every handler of a frame sees one screen.
    if (input_->TakeResize()) FollowWindowSize();
}

// The pilot acts first so that its input is there for the step that follows; the narrator and the
// sound come after and see that step's result. A pilot implies a narrator, since Start makes both
// under the same option.
void DesktopApp::LogicStep() {
    if (pilot_) {
        pilot_->Tick();
        for (const auto& e : pilot_->TakeEvents()) narrator_->Say("player " + e);
    }
    session_->Step();
    ++logicFrames_;
    if (narrator_) narrator_->Poll();
    if (const auto* a = engine().system<AudioSystem>()) audio_->Update(*a);
}

bool DesktopApp::Draw() {
    const Vector2 screen = InputSystem::ScreenSize(engine());
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    if (!target_.Resize(w, h)) {
        // The flag keeps a refusal from being logged at every frame. A later success clears it, so
        // a new refusal is logged again.
        if (!targetRefused_)
            log_.Write("Render: no picture of " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels from this display's OpenGL; nothing is drawn");
        targetRefused_ = true;
        return false;
    }
    targetRefused_ = false;
    renderer_.Render(engine(), w, h, target_.framebuffer());
    int dw = 0, dh = 0;
    // The picture has the engine's screen size, which need not equal the drawable's, so Present is
    // given the latter.
    window_.DrawableSize(dw, dh);
    target_.Present(dw, dh);
    window_.Swap();
    return true;
}

bool DesktopApp::Frame(double realSeconds) {
    PumpEvents();
    if (input_->quitRequested()) return false;
    // The margin absorbs rounding: with a limit of 1, an elapsed 0.9999999999 already counts as
    // reached. The test comes once per display frame, before its steps, so up to four steps may
    // run past the limit.
    if (options_.timeLimit > 0 && session_->elapsed() >= options_.timeLimit - 1e-9) return false;
    for (int due = pacer_.Advance(realSeconds); due > 0; --due) LogicStep();
    // The result is ignored on purpose of control flow: a picture that cannot be made does not end
    // the game.
    Draw();
    return true;
}

// Bypasses the pacer, so the number of steps does not depend on real time.
void DesktopApp::StepFrames(int frames, bool draw) {
    for (int i = 0; i < frames; ++i) {
        PumpEvents();
        LogicStep();
        if (draw) Draw();
    }
}

int DesktopApp::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency](Uint64 from, Uint64 to) {
        return static_cast<double>(to - from) / frequency;
    };
    Uint64 last = SDL_GetPerformanceCounter();
    while (true) {
        // Measured from frame start to frame start, so drawing and sleeping count as real time for
        // the pacer.
        const Uint64 now = SDL_GetPerformanceCounter();
        const double real = seconds(last, now);
        last = now;
        if (!Frame(real)) break;
        // Displays that ignore the swap interval (virtual ones) would have us spin.
        const double spent = seconds(now, SDL_GetPerformanceCounter());
        // Sleeps off the rest of the step when over 1 ms remains. With a 1/60 s step and 5 ms
        // spent, 11.67 ms are left and the cast cuts that to 11.
        if (spent < pacer_.step() - 0.001)
            SDL_Delay(static_cast<Uint32>((pacer_.step() - spent) * 1000));
    }
    if (narrator_) narrator_->Summary();
    return 0;
}

int DesktopApp::Screenshot() {
    const double frame = engine().frameTime();
    // Half a frame of tolerance picks the step nearest to the requested time. For 1 s at 1/60 s
    // the loop runs while elapsed is below 0.9917, so it goes on at 0.9833 and stops at 1.0.
    while (session_->elapsed() < options_.at - frame * 0.5) {
        PumpEvents();
        LogicStep();
    }
    if (!Draw()) {
        err_ << DesktopOptions::kCommand << ": the screenshot could not be drawn at "
             << InputSystem::ScreenSize(engine()).x << " x " << InputSystem::ScreenSize(engine()).y
             << " pixels\n";
        return 1;
    }
    if (!target_.SavePng(options_.screenshot)) {
        err_ << DesktopOptions::kCommand << ": the screenshot could not be written to "
             << options_.screenshot << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vx
