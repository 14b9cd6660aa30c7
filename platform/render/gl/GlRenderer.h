#pragma once
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/gl/CanvasDraw.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextures.h"
#include "platform/render/gl/SceneDraw.h"

namespace vx {

class Camera;
class Engine;
class GameObject;
class Light;
class Log;

// What one frame's drawing cost and held.
struct RenderStats {
    double sceneMs = 0, canvasMs = 0;  // with `measure`, including the wait for the GPU
    int cameras = 0, instances = 0, sceneDrawCalls = 0, quads = 0, canvasDrawCalls = 0;
};

// Draws what a running engine holds: every enabled renderer of an active object through each
// camera in ascending depth, lit by the first directional light and the ambient colour, fogged as
// the render settings say, over the sky; then the screen textures and canvases. It only reads
// the scene. Needs a current OpenGL 3.3 core context.
class GlRenderer {
  public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    struct Config {
        std::string textureDir;  // PNGs by texture name
        std::string fontFile;    // TrueType
        bool measure = false;    // time the scene and the canvas apart (waits for the GPU)
    };

    // False with the reason in `error` when the shaders do not build. A missing font or
    // texture folder is logged and drawn as placeholders.
    bool Init(const Config& config, Log& log, std::string& error);
    // Draws into `framebuffer` (0: the window) of width x height pixels: Prepare, then Submit.
    void Render(Engine& engine, int width, int height, GLuint framebuffer);
    // The frame's own work, without GL calls: walks the scene, orders the instances, lays out
    // the canvases. Allocates nothing once its lists have grown to the scene's size.
    void Prepare(Engine& engine, int width, int height);
    // Hands the prepared frame to GL (whose driver may allocate on its own, as when it first
    // meets a combination of states).
    void Submit(GLuint framebuffer);
    const RenderStats& stats() const { return stats_; }

    // The sky: the fog colour while fog is on, else the sky material's colour, else a pale blue.
    static Color SkyColor();

  private:
    void Visit(const GameObject* object, const Matrix4x4& parent);
    bool OwnsCameraAbove(const Camera* camera) const;

    Config config_;
    GlProgram program_;
    GlTextures textures_;
    FontAtlas font_;
    GlTextures::Texture fontTexture_;
    SceneDraw scene_;
    CanvasDraw canvas_;
    GLuint repeatSampler_ = 0, clampSampler_ = 0;
    std::vector<Camera*> cameras_;
    const Light* light_ = nullptr;
    SceneDraw::Lighting lighting_;
    Color sky_;
    int width_ = 0, height_ = 0;
    RenderStats stats_;
};

}  // namespace vx
