#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlTextures.h"

namespace vx {

class Canvas;
class GameObject;
class GlProgram;
class Image;
class InputField;
class ScreenTexture;
class Slider;
class Text;
class UISystem;

// What lies flat on the screen, in screen pixels: screen textures first, then each root canvas
// in sorting order with its widgets depth-first (later in front), then the developer buttons.
// Quads share one vertex buffer and are drawn in runs of the same texture.
class CanvasDraw {
  public:
    CanvasDraw() = default;
    ~CanvasDraw();
    CanvasDraw(const CanvasDraw&) = delete;
    CanvasDraw& operator=(const CanvasDraw&) = delete;

    void Init();
    void Begin();
    void AddRoot(Canvas* canvas);
    void AddScreenTexture(const ScreenTexture* texture);
    // Lays out everything added since Begin into quads (no GL calls).
    void Build(GlTextures& textures, FontAtlas& font, const GlTextures::Texture& fontTexture,
               const UISystem* ui, int height);
    // Draws the quads over the bound framebuffer.
    void Draw(int width, int height, GlProgram& program);

    int quads() const { return static_cast<int>(vertices_.size() / 6); }
    int drawCalls() const { return static_cast<int>(batches_.size()); }

  private:
    struct Vertex {
        float x, y, z;
        float localX, localY, localZ;  // where in the quad, 0..1
        float u, v;
        float color[4];
        float fill[4];  // method + 1 (0: none), origin, clockwise, amount
    };
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    struct Fill {
        float method = 0, origin = 0, clockwise = 0, amount = 1;
    };
    // Corners of the texture: (u0, v0) at the bottom-left of `rect`, (u1, v1) at the top-right.
    void Quad(const Rect& rect, float u0, float v0, float u1, float v1, const Color& color,
              GLuint texture, const Fill& fill);
    void Quad(const Rect& rect, const Color& color, GLuint texture);
    void Walk(const GameObject* object);
    void DrawImage(const Image& image, const Color& tint);
    void DrawText(const Text& text, const Color& tint);
    void DrawLabel(std::string_view text, float size, const Rect& rect, int anchor,
                   const Color& color);
    void DrawSlider(const Slider& slider, const Color& tint);
    void DrawCaret(const InputField& field);

    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Canvas*> roots_;
    std::vector<const ScreenTexture*> screenTextures_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<FontAtlas::Quad> glyphs_;
    // Valid while Build runs.
    GlTextures* textures_ = nullptr;
    FontAtlas* font_ = nullptr;
    const GlTextures::Texture* fontTexture_ = nullptr;
};

}  // namespace vx
