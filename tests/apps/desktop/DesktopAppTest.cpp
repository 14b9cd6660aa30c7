#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/DesktopApp.h"
#include "apps/vantorix/PlaySession.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/scenario/ScenarioJournal.h"
#include "platform/scenario/ScenarioQuery.h"
#include "platform/scenario/SchemaCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/apps/desktop/AllocationCounter.h"
#include "tests/apps/desktop/DesktopTestKit.h"

namespace vx {
namespace {

using json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

int FramesFor(double seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

// The screen rectangle of a widget as rows from the top of the picture.
Rect PictureRect(Engine& engine, const std::string& path, int height) {
    GameObject* g = engine.Find(path);
    EXPECT_NE(g, nullptr) << path;
    const UIRect* r = g ? g->GetComponent<UIRect>() : nullptr;
    if (!r) return {};
    const Rect s = r->ScreenRect();
    return {s.x, static_cast<float>(height) - s.yMax(), s.width, s.height};
}

// The middle part of `r`, `share` of its width and height.
Rect Inner(const Rect& r, float share) {
    const Vector2 c = r.center();
    return {c.x - r.width * share / 2, c.y - r.height * share / 2, r.width * share,
            r.height * share};
}

bool ZombieColoured(const Color& c) {
    return c.g > 0.25f && c.g > c.r * 1.25f && c.g > c.b * 1.25f;
}

// Level 2 played by the autopilot until the helicopter hovers in area 1, drawn at 640 x 400.
class AreaOnePicture : public ::testing::Test {
  protected:
    void Take(WindowRun& run) {
        run.app.StepFrames(FramesFor(11.45), false);
        ASSERT_NE(GameManager::_instance.get(), nullptr);
        ASSERT_EQ(GameManager::_instance->currentArea, 1) << "not yet in area 1";
        run.app.Draw();
        picture = Picture::Of(run.app.target());
    }
    Picture picture;
};

TEST_F(AreaOnePicture, ShowsTheWorldsSkyTheHealthBarTheCrosshairAndZombies) {
    VX_NEED_DISPLAY();
    WindowRun run(2, 1, 640, 400, true);
    ASSERT_EQ(run.started, 0);
    Take(run);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 400);
    Engine& engine = run.app.engine();

    // The city's fog colour fills the sky at the top of the picture.
    ASSERT_TRUE(RenderSettings::fog());
    const Color fog = RenderSettings::fogColor();
    EXPECT_TRUE(Near(fog, Color(0.62f, 0.68f, 0.75f), 0.01f)) << Describe(fog);
    EXPECT_GT(picture.Share({0, 0, 640, 4}, fog, 0.05f), 0.5f)
        << "top rows " << Describe(picture.Mean({0, 0, 640, 4})) << ", fog " << Describe(fog);

    // The health bar shows its own colour where the canvas puts it.
    const Rect bar = PictureRect(engine, "/Canvas/HUD/HealthBar", 400);
    const auto* barImage = engine.Find("/Canvas/HUD/HealthBar")->GetComponent<Image>();
    EXPECT_NEAR(bar.center().x, 110, 1);
    EXPECT_NEAR(bar.center().y, 20, 1);
    EXPECT_GT(picture.Share(Inner(bar, 0.6f), barImage->color, 0.06f), 0.9f)
        << Describe(picture.Mean(Inner(bar, 0.6f))) << " for " << Describe(barImage->color);

    // The crosshair: what its quad adds to the picture lies around the middle.
    GameObject* cursor = engine.Find("/Helicopter/AimPivot/MainCamera/Crosshair/Cursor1");
    ASSERT_NE(cursor, nullptr);
    ASSERT_TRUE(cursor->activeInHierarchy());
    cursor->GetComponent<Renderer>()->SetEnabled(false);
    run.app.Draw();
    const Picture bare = Picture::Of(run.app.target());
    cursor->GetComponent<Renderer>()->SetEnabled(true);
    int changed = 0;
    Rect box = Rect::MinMaxRect(640, 400, 0, 0);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            if (Near(picture.At(x, y), bare.At(x, y), 0.1f)) continue;
            ++changed;
            box = Rect::MinMaxRect(std::min(box.xMin(), float(x)), std::min(box.yMin(), float(y)),
                                   std::max(box.xMax(), float(x)), std::max(box.yMax(), float(y)));
        }
    EXPECT_GT(changed, 20);
    EXPECT_NEAR(box.center().x, 320, 3);
    EXPECT_NEAR(box.center().y, 200, 3);
    EXPECT_LT(std::max(box.width, box.height), 30) << box;

    // Zombie green where the camera puts a zombie's body.
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    int seen = 0, inView = 0;
    for (GameObject* zombie : engine.FindGameObjectsWithTag("Enemy")) {
        const Transform* body = zombie->transform()->Find("Body");
        if (!body || !body->gameObject()->GetComponent<Renderer>()) continue;
        const Vector3 s = camera->WorldToScreenPoint(body->position());
        if (s.z <= 0 || s.x < 2 || s.x > 637 || s.y < 2 || s.y > 397) continue;
        ++inView;
        const Color c = picture.Mean({s.x - 1, 400 - s.y - 1, 3, 3});
        if (ZombieColoured(c)) ++seen;
    }
    EXPECT_GE(inView, 1);
    EXPECT_GE(seen, 1) << inView << " zombies in view, none drawn in zombie colours";
}

TEST_F(AreaOnePicture, AScriptedHurtShowsTheBloodOverlay) {
    VX_NEED_DISPLAY();
    WindowRun run(2, 1, 640, 400, true);
    ASSERT_EQ(run.started, 0);
    run.app.StepFrames(FramesFor(11.3), false);
    ASSERT_NE(HUD::_instance.get(), nullptr);
    ASSERT_TRUE(run.app.engine().Find("/Canvas/HUD")->activeInHierarchy());
    run.app.Draw();
    const Picture before = Picture::Of(run.app.target());

    HUD::_instance->HurtPlayer(85);              // 15 left: the overlay's strongest
    run.app.StepFrames(FramesFor(0.15), false);  // the overlay fades in over 0.1 s
    run.app.Draw();
    const Picture after = Picture::Of(run.app.target());

    const auto redness = [](const Color& c) { return c.r - std::max(c.g, c.b); };
    for (const Rect& edge : {Rect(0, 330, 70, 70), Rect(0, 80, 30, 200), Rect(600, 150, 40, 100)}) {
        EXPECT_LT(redness(before.Mean(edge)), 0.1f) << Describe(before.Mean(edge));
        EXPECT_GT(redness(after.Mean(edge)), 0.3f) << Describe(after.Mean(edge));
    }
    // The bar shortened to 15 % of its width: the rest shows the frame's dark instead.
    const Rect bar = PictureRect(run.app.engine(), "/Canvas/HUD/HealthBar", 400);
    const Color green(0.2f, 0.85f, 0.2f);
    EXPECT_GT(after.Share({bar.x + 4, bar.y + 6, bar.width * 0.1f, bar.height - 12}, green, 0.2f),
              0.8f);
    EXPECT_LT(after.Share({bar.x + bar.width * 0.3f, bar.y + 4, bar.width * 0.65f, 8}, green, 0.2f),
              0.02f);
}

// ---------------------------------------------------------------- same input, same states

// The queries two runs are compared by.
const char* const kQueries[] = {
    R"({"field": "/GameManager:GameManager.playerHealth"})",
    R"({"field": "/GameManager:GameManager.currentArea"})",
    R"({"static": "GameManager.enemiesKilled"})",
    R"({"static": "GameManager.sendAlert"})",
    R"({"active": "/Canvas/IntroCard"})",
    R"({"active": "/Canvas/IntroCard2"})",
    R"({"active": "/Canvas/HUD"})",
    R"({"text": "/Canvas/HUD/TimerText"})",
    R"({"field": "/Helicopter:Transform.localPosition"})",
    R"({"field": "/Helicopter/AimPivot:RotationController.rotationX"})",
    R"({"field": "/Helicopter/AimPivot:RotationController.rotationY"})",
    R"({"scene": "name"})",
    R"({"log": true})",
};

json Snapshot(Engine& engine, ScenarioJournal& journal) {
    json out = json::array();
    const SchemaCheck check("comparison");
    for (const char* q : kQueries) {
        try {
            out.push_back(
                ScenarioQuery::Parse(json::parse(q), check, "/q").Evaluate(engine, journal));
        } catch (const std::exception& e) {
            out.push_back(std::string("unresolved: ") + e.what());
        }
    }
    journal.EndStep();
    return out;
}

// One finger's doing at a frame. Points are screen pixels from the bottom-left; `widget` puts
// the point at that widget's centre as the running game lays it out.
struct Act {
    int frame;
    enum Kind { MouseDown, MouseMove, MouseUp, TouchDown, TouchUp } kind;
    Vector2 at;
    const char* widget = nullptr;
};

Vector2 Where(Engine& engine, const Act& a) {
    if (!a.widget) return a.at;
    GameObject* g = engine.Find(a.widget);
    const UIRect* r = g ? g->GetComponent<UIRect>() : nullptr;
    if (!r) return a.at;
    // Touches come as fractions of the window; multiples of 5 of 256 x 160 stay exact.
    const Vector2 c = r->ScreenRect().center();
    return {std::round(c.x / 5) * 5, std::round(c.y / 5) * 5};
}

// Feeds the headless engine what the window turns its events into: the mouse is finger 0 and a
// touch while the mouse is held finger 1.
void FeedHeadless(InputSystem& in, const Act& a, Vector2 p) {
    switch (a.kind) {
        case Act::MouseDown:
            return in.TouchDown(0, p);
        case Act::MouseMove:
            return in.TouchMove(0, p);
        case Act::MouseUp:
            return in.TouchUp(0, p);
        case Act::TouchDown:
            return in.TouchDown(1, p);
        case Act::TouchUp:
            return in.TouchUp(1, p);
    }
}

void PushWindowEvent(const Act& a, Vector2 p, Vector2 screen, uint32_t window) {
    SDL_Event e{};
    const int x = static_cast<int>(p.x), y = static_cast<int>(screen.y - p.y);
    switch (a.kind) {
        case Act::MouseDown:
        case Act::MouseUp:
            e.type = a.kind == Act::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = window;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = a.kind == Act::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            break;
        case Act::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = window;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
            break;
        case Act::TouchDown:
        case Act::TouchUp:
            e.type = a.kind == Act::TouchDown ? SDL_FINGERDOWN : SDL_FINGERUP;
            e.tfinger.fingerId = 42;
            e.tfinger.x = p.x / screen.x;
            e.tfinger.y = 1 - p.y / screen.y;
            break;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

struct Timeline {
    std::vector<json> checkpoints;
};

constexpr int kWidth = 256, kHeight = 160;

json ScreenSettings() {
    return {{"screenWidth", kWidth}, {"screenHeight", kHeight}};
}

// Plays `acts` headless, taking a snapshot every `every` frames up to `frames`.
Timeline PlayHeadless(const std::vector<Act>& acts, int frames, int every) {
    PlayOptions opts;
    opts.level = 2;
    opts.seed = 5;
    PlaySession session(opts, ScreenSettings());
    std::ostringstream err;
    EXPECT_TRUE(session.LoadLevel("test", err)) << err.str();
    Engine& engine = session.engine();
    ScenarioJournal journal(engine);
    Timeline t;
    auto* in = engine.system<InputSystem>();
    for (int f = 0; f < frames; ++f) {
        for (const Act& a : acts)
            if (a.frame == f) FeedHeadless(*in, a, Where(engine, a));
        session.Step();
        if ((f + 1) % every == 0) t.checkpoints.push_back(Snapshot(engine, journal));
    }
    return t;
}

// The same in the window, through the window's events, drawn every frame.
Timeline PlayInWindow(const std::vector<Act>& acts, int frames, int every) {
    WindowRun run(2, 5, kWidth, kHeight);
    Timeline t;
    if (run.started != 0) return t;
    Engine& engine = run.app.engine();
    ScenarioJournal journal(engine);
    const Vector2 screen(kWidth, kHeight);
    for (int f = 0; f < frames; ++f) {
        for (const Act& a : acts)
            if (a.frame == f) PushWindowEvent(a, Where(engine, a), screen, run.app.window().id());
        run.app.StepFrames(1, true);
        if ((f + 1) % every == 0) t.checkpoints.push_back(Snapshot(engine, journal));
    }
    return t;
}

TEST(DesktopSameStates, TheSameInputAndSeedReachTheSameStatesHeadlessAndInTheWindow) {
    VX_NEED_DISPLAY();
    // Both cards dismissed at their buttons, then a drag in the aim zone with the fire button
    // held by a second finger.
    std::vector<Act> acts = {
        {400, Act::MouseDown, {}, "/Canvas/IntroCard/Continue"},
        {403, Act::MouseUp, {}, "/Canvas/IntroCard/Continue"},
        {720, Act::MouseDown, {}, "/Canvas/IntroCard2/Continue2"},
        {722, Act::MouseUp, {}, "/Canvas/IntroCard2/Continue2"},
        {760, Act::MouseDown, {40, 60}},
    };
    for (int k = 1; k <= 40; ++k)
        acts.push_back({760 + k, Act::MouseMove, {40.0f + k, 60.0f + k / 2}});
    acts.push_back({780, Act::TouchDown, {}, "/Canvas/HUD/ShootButton"});
    acts.push_back({830, Act::TouchUp, {}, "/Canvas/HUD/ShootButton"});
    acts.push_back({840, Act::MouseUp, {80, 80}});
    constexpr int kFrames = 900, kEvery = 50;

    const Timeline headless = PlayHeadless(acts, kFrames, kEvery);
    const Timeline window = PlayInWindow(acts, kFrames, kEvery);
    ASSERT_EQ(window.checkpoints.size(), headless.checkpoints.size());
    for (size_t i = 0; i < headless.checkpoints.size(); ++i)
        ASSERT_EQ(window.checkpoints[i].dump(), headless.checkpoints[i].dump())
            << "after frame " << (i + 1) * kEvery;

    // The script did what it says: cards gone, the gun turned, shots fired.
    const json& last = headless.checkpoints.back();
    EXPECT_EQ(last[4], false);
    EXPECT_EQ(last[5], false);
    EXPECT_EQ(last[6], true);
    EXPECT_EQ(last[3], true) << "no shot raised the alert";
    const json& beforeDrag = headless.checkpoints[760 / kEvery - 1];
    EXPECT_NE(last[9], beforeDrag[9]) << "the drag did not turn the gun";
}

// A click at the button's pixel in the window does what a tap at that pixel does headless, and
// what a press of the button by name does.
TEST(DesktopClick, AClickAtAButtonsPixelPressesThatButton) {
    VX_NEED_DISPLAY();
    const char* const path = "/Canvas/IntroCard/Continue";
    const auto ready = [&](Engine& e) {
        GameObject* g = e.Find(path);
        return g && g->activeInHierarchy();
    };
    const auto centre = [&](Engine& e) {
        return e.Find(path)->GetComponent<UIRect>()->ScreenRect().center();
    };
    constexpr int kAfter = 30;

    json inWindow;
    Vector2 at;
    {
        WindowRun run(2, 3, 640, 400);
        ASSERT_EQ(run.started, 0);
        Engine& e = run.app.engine();
        ScenarioJournal journal(e);
        int frames = 0;
        while (!ready(e) && frames < FramesFor(15)) {
            run.app.StepFrames(1, frames % 20 == 0);
            ++frames;
        }
        ASSERT_TRUE(ready(e));
        at = centre(e);
        ASSERT_EQ(e.system<UISystem>()->Raycast(at).handler->gameObject()->Path(), path);
        const Act down{0, Act::MouseDown, at}, up{0, Act::MouseUp, at};
        PushWindowEvent(down, at, {640, 400}, run.app.window().id());
        run.app.StepFrames(1, true);
        PushWindowEvent(up, at, {640, 400}, run.app.window().id());
        run.app.StepFrames(kAfter, true);
        inWindow = Snapshot(e, journal);
        inWindow.push_back(frames);
    }
    json tapped;
    {
        PlayOptions opts;
        opts.level = 2;
        opts.seed = 3;
        PlaySession session(opts, {{"screenWidth", 640}, {"screenHeight", 400}});
        std::ostringstream err;
        ASSERT_TRUE(session.LoadLevel("test", err)) << err.str();
        Engine& e = session.engine();
        ScenarioJournal journal(e);
        int frames = 0;
        while (!ready(e) && frames < FramesFor(15)) {
            session.Step();
            ++frames;
        }
        ASSERT_TRUE(ready(e));
        auto* in = e.system<InputSystem>();
        in->TouchDown(0, centre(e));
        session.Step();
        in->TouchUp(0, centre(e));
        for (int i = 0; i < kAfter; ++i) session.Step();
        tapped = Snapshot(e, journal);
        tapped.push_back(frames);
    }
    EXPECT_EQ(inWindow.dump(), tapped.dump());
    EXPECT_EQ(inWindow[4], false) << "the card is still up";
    EXPECT_EQ(inWindow[5], true) << "the second card did not come";

    // Pressed by name, the button closes the card the same way.
    PlayOptions opts;
    opts.level = 2;
    opts.seed = 3;
    PlaySession session(opts, {{"screenWidth", 640}, {"screenHeight", 400}});
    std::ostringstream err;
    ASSERT_TRUE(session.LoadLevel("test", err));
    Engine& e = session.engine();
    ScenarioJournal journal(e);
    for (int frames = 0; !ready(e) && frames < FramesFor(15); ++frames) session.Step();
    ASSERT_TRUE(e.system<UISystem>()->Click(e.Find(path)));
    for (int i = 0; i < kAfter; ++i) session.Step();
    const json byName = Snapshot(e, journal);
    EXPECT_EQ(byName[4], false);
    EXPECT_EQ(byName[5], true);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST(DesktopScreen, APortraitScreenSizeOpensTurnedToLandscapeAndResizingFollows) {
    VX_NEED_DISPLAY();
    WindowRun run(2, 1, 200, 320);  // the settings give a phone held upright
    ASSERT_EQ(run.started, 0);
    run.app.StepFrames(1);
    EXPECT_EQ(InputSystem::ScreenSize(run.app.engine()), Vector2(320, 200));
    EXPECT_EQ(run.app.target().width(), 320);
    EXPECT_EQ(run.app.target().height(), 200);

    SDL_SetWindowSize(run.app.window().handle(), 480, 240);
    for (int i = 0; i < 30 && run.app.target().width() != 480; ++i) run.app.StepFrames(1);
    EXPECT_EQ(InputSystem::ScreenSize(run.app.engine()), Vector2(480, 240));
    EXPECT_EQ(run.app.target().width(), 480);
    EXPECT_EQ(run.app.target().height(), 240);
    // The canvas lays the HUD out for the new size.
    const Rect bar = PictureRect(run.app.engine(), "/Canvas/IntroCard/Backdrop", 240);
    EXPECT_NEAR(bar.center().x, 240, 1);
}

// The drawing's own work; the GL driver allocates when it first meets a state.
TEST(DesktopFrame, DrawingTheBusiestLevelAllocatesNothingAfterTheFirstSecond) {
    VX_NEED_DISPLAY();
    WindowRun run(6, 1, 320, 200, true);
    ASSERT_EQ(run.started, 0);
    run.app.StepFrames(60);
    size_t allocations = 0;
    Engine& engine = run.app.engine();
    // Through the intro, the flight and the first fight.
    for (int i = 0; i < FramesFor(21); ++i) {
        run.app.StepFrames(1, false);  // the game's own frame may allocate, as headless
        AllocationCounter counter;
        run.app.renderer().Prepare(engine, 320, 200);
        allocations += counter.count();
        run.app.renderer().Submit(run.app.target().framebuffer());
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(run.app.renderer().stats().instances, 15);
}

}  // namespace
}  // namespace vx
