/*
 * Desktop tests share this support code: it sets up one virtual display per process, copies
 * rendered pixels into a `Picture` to measure colours, and starts the app in a hidden window. The
 * display has to be prepared before a window is opened, because it works through the process's
 * environment.
 */
#include "tests/apps/desktop/DesktopTestKit.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "apps/desktop/VirtualDisplay.h"

namespace vx {

// Returns an empty string on success, otherwise the problem. Either outcome is kept in the
// statics, so later calls neither start a second display nor retry a failed one.
std::string PrepareDisplay() {
    static std::unique_ptr<VirtualDisplay> display;
    static std::string problem;
    if (display || !problem.empty()) return problem;
    auto d = std::make_unique<VirtualDisplay>();
    if (!d->Start(problem)) return problem;
    d->UseForThisProcess();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Tests run side by side: the software renderer keeps to two threads each.
    setenv("LP_NUM_THREADS", "2", 0);
    // Stored only once it has started; it then lives until the process ends.
    display = std::move(d);
    return "";
}

Picture Picture::Of(const RenderTarget& target) {
    Picture p;
    p.width = target.width();
    p.height = target.height();
    target.Read(p.rgba);
    return p;
}

// The position must lie inside the picture, as nothing is checked here. With width 320, pixel (2,
// 1) starts at byte (320 + 2) * 4 = 1288.
Color Picture::At(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

// The right and bottom edges are exclusive: x 10 with width 5 covers 10 to 14. Pixels outside the
// picture are skipped and not counted, so they don't darken the mean.
Color Picture::Mean(const Rect& r) const {
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const Color c = At(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++n;
        }
    if (n == 0) return sum;
    const auto k = static_cast<float>(n);
    return {sum.r / k, sum.g / k, sum.b / k, sum.a / k};
}

float Picture::Share(const Rect& r, const Color& c, float tolerance) const {
    int hits = 0, n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            ++n;
            if (Near(At(x, y), c, tolerance)) ++hits;
        }
    // An area with no pixels in the picture gives 0, the same as one without a match.
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
}

// Each channel must be within `t` on its own; alpha is ignored.
bool Near(const Color& a, const Color& b, float t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

std::string Describe(const Color& c) {
    std::ostringstream s;
    s.precision(3);
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

namespace {

DesktopOptions Options(int level, uint32_t seed, int width, int height, bool autopilot) {
    DesktopOptions o;
    o.play.level = level;
    o.play.seed = seed;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.autopilot = autopilot;
    return o;
}

}  // namespace

WindowRun::WindowRun(int level, uint32_t seed, int width, int height, bool autopilot)
    : app(Options(level, seed, width, height, autopilot), out, err) {
    started = app.Start();
    // A constructor cannot use ASSERT, so a failed start is recorded and the object still exists,
    // with the code in `started`.
    EXPECT_EQ(started, 0) << err.str();
}

}  // namespace vx
