#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlTextures.h"

namespace vx {

class Camera;
class GlProgram;

// The scene's renderers as instances of the primitive meshes, drawn through each camera: opaque
// instances in runs of the same mesh and texture, then see-through ones back to front.
class SceneDraw {
  public:
    // What lights the frame: one directional light (none: ambient only), ambient and fog.
    struct Lighting {
        Vector3 toLight{0, 1, 0};
        Color light = Color::black();
        Color ambient{0.2f, 0.2f, 0.2f, 1};
        bool fog = false;
        Color fogColor;
        float fogDensity = 0;
    };

    SceneDraw() = default;
    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;

    void Init();
    void Begin();
    // An enabled renderer of an active object, at its world matrix.
    void Add(const Renderer& renderer, const Matrix4x4& world, GlTextures& textures);
    // Orders what was added for drawing (no GL calls).
    void Prepare();
    // Draws every instance through `camera` into the bound framebuffer; `clearColor` set means
    // the camera clears the colour too, else only depth.
    void Draw(const Camera& camera, const Lighting& lighting, const Color* clearColor,
              GlProgram& program);

    int instances() const { return static_cast<int>(items_.size()); }
    int drawCalls() const { return drawCalls_; }

  private:
    struct Instance {
        float model[16];
        float color[4];
        float uvTransform[4];  // offset xy, scale zw
    };
    struct Item {
        MeshKind mesh;
        const GlTextures::Texture* texture;
        bool transparent, cull;
        int sortingOrder;
        float depth;  // along the current camera's view, for the see-through pass
        Instance instance;
    };
    struct MeshRange {
        GLint baseVertex = 0;
        GLsizei count = 0;
        size_t firstIndex = 0;
        bool closed = true;
    };
    void Upload(const std::vector<uint32_t>& order, size_t at);
    void DrawRuns(const std::vector<uint32_t>& order, size_t at, GlProgram& program);

    GLuint vao_ = 0, meshBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::array<MeshRange, 7> meshes_{};
    std::vector<Item> items_;
    std::vector<uint32_t> opaque_, transparent_;
    std::vector<Instance> staging_;
    int drawCalls_ = 0;
};

}  // namespace vx
