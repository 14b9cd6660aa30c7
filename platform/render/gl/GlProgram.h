#pragma once
#include <epoxy/gl.h>

#include <string>

namespace vx {

// The one shader program the desktop build draws with. Mode 0 shades a lit scene primitive, 2
// an unlit one (quads: sprites and markers), both per instance with fog; mode 1 draws canvas
// quads in screen pixels with the image fill cut out in the fragment stage.
class GlProgram {
  public:
    enum Mode { kLit = 0, kCanvas = 1, kUnlit = 2 };
    // Vertex attribute slots, shared by the scene's and the canvas's vertex layouts.
    enum Attribute {
        kPosition = 0,
        kNormal = 1,  // canvas: the point inside its rectangle, 0..1
        kUV = 2,
        kModel = 3,  // four columns, 3..6
        kColor = 7,
        kExtra = 8,  // scene: UV offset and scale; canvas: fill method, origin, clockwise, amount
    };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message in `error`.
    bool Build(std::string& error);
    void Use() const { glUseProgram(program_); }

    GLint viewProj = -1, mode = -1, texture = -1, lightDir = -1, lightColor = -1, ambient = -1,
          cameraPos = -1, fog = -1, alphaCut = -1;

  private:
    GLuint program_ = 0;
};

}  // namespace vx
