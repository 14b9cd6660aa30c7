/*
 * Turns the live object tree into one frame in two steps. Prepare walks the tree through Visit,
 * sorting components into the scene list, the canvas list, the cameras and one light, then works
 * out lighting and sky and builds the canvas. Submit draws those lists: each camera's scene first,
 * the canvas over them. The lists hold plain pointers into the engine's objects, so those must
 * stay alive and in place between the two calls. Init has to succeed before either.
 */
#include "platform/render/gl/GlRenderer.h"

#include <chrono>

#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace vx {

namespace {

constexpr Color kDefaultSky{0.55f, 0.7f, 0.85f, 1};

using SteadyClock = std::chrono::steady_clock;

double Millis(SteadyClock::time_point a, SteadyClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A bound sampler object overrides the texture's own filter and wrap settings, so one texture can
// repeat in the scene and clamp on the canvas. The minifying filter reads mipmaps, which
// GlTextures::Upload generates for each texture.
GLuint MakeSampler(GLint wrap) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    return s;
}

}  // namespace

// The samplers are still 0 when Init never ran or stopped at the shaders.
GlRenderer::~GlRenderer() {
    if (repeatSampler_) glDeleteSamplers(1, &repeatSampler_);
    if (clampSampler_) glDeleteSamplers(1, &clampSampler_);
}

// Only a shader failure ends Init early. Without a font, fontTexture_ keeps its default id of 0
// and FontAtlas lays out boxes instead.
bool GlRenderer::Init(const Config& config, Log& log, std::string& error) {
    config_ = config;
    if (!program_.Build(error)) return false;
    textures_.Load(config.textureDir, log);
    std::string fontError;
    if (font_.Load(config.fontFile, fontError))
        fontTexture_ = textures_.Upload(font_.pixels().data(), FontAtlas::kAtlasSize,
                                        FontAtlas::kAtlasSize, true);
    else
        log.Write("Render: " + fontError + "; texts drawn as magenta boxes");
    scene_.Init();
    canvas_.Init();
    repeatSampler_ = MakeSampler(GL_REPEAT);
    clampSampler_ = MakeSampler(GL_CLAMP_TO_EDGE);
    cameras_.reserve(8);
    return true;
}

// Fog wins because distant objects fade to the fog colour; clearing to the same colour lets them
// merge into the background.
Color GlRenderer::SkyColor() {
    if (RenderSettings::fog()) return RenderSettings::fogColor();
    if (const auto sky = RenderSettings::skybox()) return sky->color;
    return kDefaultSky;
}

// An inactive object ends the walk for its whole subtree. The world matrix is built on the way
// down, parent times local, so each child receives its parent's finished matrix. A component goes
// to the first type in the chain that matches.
void GlRenderer::Visit(const GameObject* object, const Matrix4x4& parent) {
    if (!object->activeInHierarchy()) return;
    const Transform* t = object->transform();
    const Matrix4x4 world =
        parent * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    for (const auto& c : object->components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (const auto* r = dynamic_cast<const Renderer*>(comp)) {
            scene_.Add(*r, world, textures_);
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            // Ascending depth, scene order among equals.
            auto at = cameras_.end();
            while (at != cameras_.begin() && (*(at - 1))->depth > cam->depth) --at;
            // With depths 0 and 1 in the list, a new camera of depth 0 steps back past the 1 and
            // stops at its equal, giving 0, 0, 1 with the newcomer second.
            cameras_.insert(at, cam);
        } else if (const auto* l = dynamic_cast<const Light*>(comp)) {
            // The first directional light in walk order stays; later ones are ignored.
            if (!light_ && l->type == LightType::Directional) light_ = l;
        } else if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
            if (canvas->isRootCanvas()) canvas_.AddRoot(canvas);
        } else if (const auto* st = dynamic_cast<const ScreenTexture*>(comp)) {
            canvas_.AddScreenTexture(st);
        }
    }
    for (const GameObject* child : object->children()) Visit(child, world);
}

// A camera on an object below another drawing camera (the zoom's child cameras) draws over
// that camera's picture; any other clears it.
bool GlRenderer::OwnsCameraAbove(const Camera* camera) const {
    // The search starts at the parent, so a second camera on the same object does not count. Only
    // cameras gathered this frame are compared, so a disabled one above does not count either.
    for (const GameObject* g = camera->gameObject()->parent(); g; g = g->parent())
        for (const Camera* other : cameras_)
            if (other != camera && other->gameObject() == g) return true;
    return false;
}

void GlRenderer::Render(Engine& engine, int width, int height, GLuint framebuffer) {
    Prepare(engine, width, height);
    Submit(framebuffer);
}

void GlRenderer::Prepare(Engine& engine, int width, int height) {
    const SteadyClock::time_point start = SteadyClock::now();
    stats_ = {};
    width_ = width;
    height_ = height;
    scene_.Begin();
    canvas_.Begin();
    cameras_.clear();
    light_ = nullptr;
    const Matrix4x4 identity;
    engine.ForEachLiveObject([&](const GameObject* g) {
        // Visit reaches children by itself; starting from an object with a parent would add its
        // subtree twice and without the parent's matrix.
        if (!g->parent()) Visit(g, identity);
    });
    scene_.Prepare();

    lighting_ = {};
    if (light_) {
        // The fragment shader takes the dot product of the normal with the direction towards the
        // light, hence the negated forward vector.
        lighting_.toLight = -light_->transform()->forward().normalized();
        lighting_.light = light_->color * light_->intensity;
    }
    lighting_.ambient = RenderSettings::ambientLight();
    lighting_.fog = RenderSettings::fog();
    lighting_.fogColor = RenderSettings::fogColor();
    lighting_.fogDensity = RenderSettings::fogDensity();
    sky_ = SkyColor();
    const SteadyClock::time_point walked = SteadyClock::now();
    canvas_.Build(textures_, font_, fontTexture_, engine.system<UISystem>(), height);
    const SteadyClock::time_point built = SteadyClock::now();
    stats_.sceneMs = Millis(start, walked);
    stats_.canvasMs = Millis(walked, built);
}

void GlRenderer::Submit(GLuint framebuffer) {
    const SteadyClock::time_point start = SteadyClock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width_, height_);
    // A scissor rectangle left enabled would also limit glClear.
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, repeatSampler_);
    // Clearing is otherwise left to scene_.Draw, which runs once per camera; with no camera the
    // old picture would remain.
    if (cameras_.empty()) {
        glClearColor(sky_.r, sky_.g, sky_.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        // The first camera clears even if it sits below another one, since nothing has been drawn
        // yet. A null sky tells Draw to keep the picture so far.
        const bool clear = i == 0 || !OwnsCameraAbove(cameras_[i]);
        scene_.Draw(*cameras_[i], lighting_, clear ? &sky_ : nullptr, program_);
    }
    // GL only queues commands, so without this wait the clock would stop before the GPU had done
    // the work.
    if (config_.measure) glFinish();
    const SteadyClock::time_point sceneDone = SteadyClock::now();

    // Clamping keeps linear filtering from blending in texels of the opposite edge at a picture's
    // border.
    glBindSampler(0, clampSampler_);
    canvas_.Draw(width_, height_, program_);
    glBindSampler(0, 0);
    if (config_.measure) glFinish();
    const SteadyClock::time_point canvasDone = SteadyClock::now();

    // Prepare stored its own share of both times, so these add to it. Only Prepare resets them:
    // submitting one prepared frame twice sums both passes.
    stats_.sceneMs += Millis(start, sceneDone);
    stats_.canvasMs += Millis(sceneDone, canvasDone);
    stats_.cameras = static_cast<int>(cameras_.size());
    stats_.instances = scene_.instances();
    stats_.sceneDrawCalls = scene_.drawCalls();
    stats_.quads = canvas_.quads();
    stats_.canvasDrawCalls = canvas_.drawCalls();
}

}  // namespace vx
