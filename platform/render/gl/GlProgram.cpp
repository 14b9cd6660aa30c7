/*
 * Compiles and links the GLSL pair that draws both the scene and the canvas, then looks up the
 * uniform locations callers set. Both stages branch on uMode, so one program and one set of
 * attribute slots serve both kinds of drawing. Build passes each source through Compile, links the
 * two, and stops at the first failure with the message in its error argument. It needs a current
 * GL context, as does the destructor once a program exists.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace vx {

namespace {

// In mode 1 the positions are already in their final space, so the instance matrix is ignored and
// aNormal.xy passes through as the point inside the rectangle. In the other modes the inverse
// transpose keeps normals perpendicular to their surface under uneven scale, where the plain model
// matrix would tilt them.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aExtra;
uniform mat4 uViewProj;
uniform int uMode;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec4 vExtra;
out vec2 vLocal;
void main() {
    vColor = aColor;
    if (uMode == 1) {
        vUV = aUV;
        vLocal = aNormal.xy;
        vExtra = aExtra;
        vNormal = vec3(0.0);
        vWorld = vec3(0.0);
        gl_Position = uViewProj * vec4(aPos, 1.0);
        return;
    }
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUV = aUV * aExtra.zw + aExtra.xy;
    vExtra = vec4(0.0);
    vLocal = vec2(0.0);
    gl_Position = uViewProj * world;
}
)";

// Canvas pixels are dropped when their fill position exceeds the amount in vExtra.w; method 0
// skips the test. Methods 1 and 2 sweep along x and y, other values turn around the centre. For
// example, with origin 2 (top), clockwise, the point (1, 0.5) has angle 0, so its turn is 0.25 TAU
// and its position 0.25: an amount of 0.5 keeps it, 0.2 discards it. Adding 2 TAU before mod keeps
// the turn positive. In mode 0, back faces flip their normal so that both sides are lit.
const char* const kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec4 vExtra;
in vec2 vLocal;
uniform int uMode;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform float uAlphaCut;
out vec4 fragColor;
const float TAU = 6.28318531;
// How far along its fill a canvas point lies, 0..1.
float FillPosition() {
    int method = int(vExtra.x + 0.5);
    int origin = int(vExtra.y + 0.5);
    if (method == 1) return origin == 1 ? 1.0 - vLocal.x : vLocal.x;
    if (method == 2) return origin == 1 ? 1.0 - vLocal.y : vLocal.y;
    vec2 p = vLocal - vec2(0.5);
    float start = origin == 0 ? -0.25 * TAU : origin == 1 ? 0.0 : origin == 2 ? 0.25 * TAU
                                                                              : 0.5 * TAU;
    float turn = vExtra.z > 0.5 ? start - atan(p.y, p.x) : atan(p.y, p.x) - start;
    return mod(turn + 2.0 * TAU, TAU) / TAU;
}
void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    if (uMode == 1) {
        if (vExtra.x > 0.5 && FillPosition() > vExtra.w) discard;
        fragColor = c;
        return;
    }
    if (c.a < uAlphaCut) discard;
    vec3 rgb = c.rgb;
    if (uMode == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        rgb *= uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
    }
    if (uFog.a > 0.0) {
        float d = uFog.a * length(vWorld - uCameraPos);
        rgb = mix(uFog.rgb, rgb, clamp(exp(-d * d), 0.0, 1.0));
    }
    fragColor = vec4(rgb, c.a);
}
)";

// Returns a shader the caller must delete, or 0 with the driver's log in `error`; on failure the
// shader object is already gone.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator and may be 0, so at least one zeroed char is
    // kept and text.data() is a valid string even without a log.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + text.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    // Doing it before the link check covers both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        error = std::string("shader program: ") + text;
        // program_ keeps the unlinked program, which the destructor deletes.
        return false;
    }
    // A uniform the linker dropped gives -1, and GL silently ignores values set at that location.
    viewProj = glGetUniformLocation(program_, "uViewProj");
    mode = glGetUniformLocation(program_, "uMode");
    texture = glGetUniformLocation(program_, "uTex");
    lightDir = glGetUniformLocation(program_, "uLightDir");
    lightColor = glGetUniformLocation(program_, "uLightColor");
    ambient = glGetUniformLocation(program_, "uAmbient");
    cameraPos = glGetUniformLocation(program_, "uCameraPos");
    fog = glGetUniformLocation(program_, "uFog");
    alphaCut = glGetUniformLocation(program_, "uAlphaCut");
    // glUniform1i writes to the program in use, so this has to come first. Unit 0 is also where
    // GlRenderer binds its samplers.
    glUseProgram(program_);
    glUniform1i(texture, 0);
    return true;
}

}  // namespace vx
