/*
 * Forwards each static call to the RenderSettings system of the current engine, looked up anew
 * every time instead of being cached across runs. Without an engine, setters drop their value and
 * getters read a constant default object, or return null for the skybox.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace vx {

namespace {

// Built from the member initialisers, so the fallback values match those a new instance starts
// with.
const RenderSettings kDefaults;

}  // namespace

// May return null, so callers check before using it.
RenderSettings* RenderSettings::Instance() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->system<RenderSettings>() : nullptr;
}

std::shared_ptr<Material> RenderSettings::skybox() {
    const RenderSettings* r = Instance();
    return r ? r->skybox_ : nullptr;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> m) {
    if (RenderSettings* r = Instance()) r->skybox_ = std::move(m);
}

bool RenderSettings::fog() {
    const RenderSettings* r = Instance();
    return (r ? r : &kDefaults)->fog_;
}

void RenderSettings::SetFog(bool on) {
    if (RenderSettings* r = Instance()) r->fog_ = on;
}

Color RenderSettings::fogColor() {
    const RenderSettings* r = Instance();
    return (r ? r : &kDefaults)->fogColor_;
}

void RenderSettings::SetFogColor(const Color& c) {
    if (RenderSettings* r = Instance()) r->fogColor_ = c;
}

float RenderSettings::fogDensity() {
    const RenderSettings* r = Instance();
    return (r ? r : &kDefaults)->fogDensity_;
}

void RenderSettings::SetFogDensity(float d) {
    // A negative density is stored as 0: setting -0.5 reads back as 0.
    if (RenderSettings* r = Instance()) r->fogDensity_ = d < 0 ? 0 : d;
}

Color RenderSettings::ambientLight() {
    const RenderSettings* r = Instance();
    return (r ? r : &kDefaults)->ambientLight_;
}

void RenderSettings::SetAmbientLight(const Color& c) {
    if (RenderSettings* r = Instance()) r->ambientLight_ = c;
}

}  // namespace vx
