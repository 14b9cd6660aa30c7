/*
 * Stores the screen size in the engine's settings, so reads and writes share the same two keys.
 */
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace vx {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 800;

int Read(const char* key, int def) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return def;
    const int v = e->settings().GetInt(key, def);
    // A stored 0 or negative size counts as unset.
    return v > 0 ? v : def;
}

}  // namespace

int Screen::width() {
    return Read("screenWidth", kDefaultWidth);
}

int Screen::height() {
    return Read("screenHeight", kDefaultHeight);
}

void Screen::SetResolution(int width, int height) {
    Engine* e = Engine::CurrentOrNull();
    // Both sizes are checked before either is written, so 800 x 0 changes nothing.
    if (!e || width < 1 || height < 1) return;
    e->settings().Set("screenWidth", width);
    e->settings().Set("screenHeight", height);
}

}  // namespace vx
