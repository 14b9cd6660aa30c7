/*
 * Packs the primitive meshes into one vertex and one index buffer, and turns each added renderer
 * into an instance record for a third buffer. Init comes first and needs a GL context; a frame
 * then goes through Begin, Add for each renderer, Prepare, and Draw for each camera. Add fills
 * items_, while opaque_ and transparent_ hold indices into it, so sorting moves no records. Draw
 * uploads the instances in drawing order, opaque ones first, and DrawRuns joins equal neighbours
 * into one instanced call.
 */
#include "platform/render/gl/SceneDraw.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PrimitiveMesh.h"

namespace vx {

namespace {

constexpr Color kMissingTexture{1, 0, 1, 1};

// Determinant of the upper 3 x 3 part of a column-major matrix, leaving out the translation. Its
// sign tells whether the matrix mirrors: a scale of (-1, 1, 1) gives -1, while (-1, -1, 1) is a
// half turn and gives 1.
float Determinant3(const Matrix4x4& m) {
    const float* a = m.m;
    return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
           a[8] * (a[1] * a[6] - a[5] * a[2]);
}

}  // namespace

SceneDraw::~SceneDraw() {
    if (!vao_) return;  // never made: there may be no GL context at all
    glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[3] = {meshBuffer_, indexBuffer_, instanceBuffer_};
    glDeleteBuffers(3, buffers);
}

void SceneDraw::Init() {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Slot 0 keeps its empty default range, since Add drops renderers without a mesh.
    for (int k = 1; k < static_cast<int>(meshes_.size()); ++k) {
        const PrimitiveMesh m = PrimitiveMesh::Build(static_cast<MeshKind>(k));
        // The range is noted before the mesh is appended, so the current sizes are its start.
        // Indices stay relative to their own mesh: if 24 vertices came before, index 0 of this
        // mesh means vertex 24, which baseVertex adds at draw time. That keeps them within 16 bits
        // however large the shared buffer grows.
        meshes_[k] = {static_cast<GLint>(vertices.size()), static_cast<GLsizei>(m.indices.size()),
                      indices.size(), m.closed};
        vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
        indices.insert(indices.end(), m.indices.begin(), m.indices.end());
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &meshBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, meshBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array object remembers this binding, so it must be bound by now; DrawRuns then
    // needs no index buffer binding of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(GlProgram::kNormal);
    glVertexAttribPointer(GlProgram::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(GlProgram::kUV);
    glVertexAttribPointer(GlProgram::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glGenBuffers(1, &instanceBuffer_);
    // The model matrix, colour and texture transform advance once per instance instead of once per
    // vertex. Their pointers are set in DrawRuns, because they differ for each run.
    for (GLuint a = GlProgram::kModel; a <= GlProgram::kExtra; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    // Room for a busy level, so that frames after the first few do not allocate.
    items_.reserve(1024);
    opaque_.reserve(1024);
    transparent_.reserve(1024);
    staging_.reserve(1024);
}

void SceneDraw::Begin() {
    items_.clear();
    opaque_.clear();
    transparent_.clear();
    drawCalls_ = 0;
}

void SceneDraw::Add(const Renderer& r, const Matrix4x4& world, GlTextures& textures) {
    if (r.mesh == MeshKind::None) return;
    // The first material alone decides the look; further ones are ignored.
    const Material* mat = r.sharedMaterials.empty() ? nullptr : r.sharedMaterials.front().get();
    Item it{};
    it.mesh = r.mesh;
    it.sortingOrder = r.sortingOrder;
    // The item keeps a pointer to the texture, so the entry must stay where it is until the
    // frame's last Draw.
    it.texture =
        mat && !mat->mainTexture.empty() ? &textures.Find(mat->mainTexture) : &textures.white();
    // A renderer without a material, or with a texture that is not there, shows as missing.
    Color c = mat ? mat->color : kMissingTexture;
    if (it.texture->placeholder) c = {kMissingTexture.r, kMissingTexture.g, kMissingTexture.b, c.a};
    std::memcpy(it.instance.model, world.m, sizeof world.m);
    it.instance.color[0] = c.r;
    it.instance.color[1] = c.g;
    it.instance.color[2] = c.b;
    it.instance.color[3] = c.a;
    const Vector2 offset = mat ? mat->mainTextureOffset : Vector2();
    const Vector2 scale = mat ? mat->mainTextureScale : Vector2(1, 1);
    it.instance.uvTransform[0] = offset.x;
    it.instance.uvTransform[1] = offset.y;
    it.instance.uvTransform[2] = scale.x;
    it.instance.uvTransform[3] = scale.y;
    // A colour alpha of 254/255, about 0.996, already counts as see-through; the margin only
    // absorbs rounding just below 1.
    it.transparent = c.a < 0.999f || it.texture->translucent;
    // A mirrored instance turns its faces inside out, so it keeps both sides.
    it.cull = meshes_[static_cast<size_t>(r.mesh)].closed && Determinant3(world) > 0;
    // An index stays valid when items_ grows and moves its storage, which a pointer would not.
    const auto index = static_cast<uint32_t>(items_.size());
    items_.push_back(it);
    (it.transparent ? transparent_ : opaque_).push_back(index);
}

void SceneDraw::Prepare() {
    // The opaque order is the same for every camera: by mesh, texture and culling.
    std::sort(opaque_.begin(), opaque_.end(), [this](uint32_t a, uint32_t b) {
        const Item& x = items_[a];
        const Item& y = items_[b];
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.texture->id != y.texture->id) return x.texture->id < y.texture->id;
        if (x.cull != y.cull) return x.cull;
        // std::sort may reorder equal items; falling back to the order of adding gives the same
        // result on each run.
        return a < b;
    });
}

// Copies the instances to the buffer in the given order, starting at slot `at`. A record is 24
// floats or 96 bytes, so with 3 opaque instances the see-through ones start at byte 288. The
// buffer must already have room, which Draw sees to.
void SceneDraw::Upload(const std::vector<uint32_t>& order, size_t at) {
    staging_.clear();
    for (uint32_t i : order) staging_.push_back(items_[i].instance);
    if (staging_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(Instance)),
                    static_cast<GLsizeiptr>(staging_.size() * sizeof(Instance)), staging_.data());
}

// Draws the uploaded instances, where `order` and `at` must be those given to Upload. Only
// neighbours are joined, so the order is kept: meshes A, A, B, A make three calls. Draw has
// already bound the vertex array and the program.
void SceneDraw::DrawRuns(const std::vector<uint32_t>& order, size_t at, GlProgram& program) {
    // glVertexAttribPointer records the buffer bound at that moment, so this has to come before
    // the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (size_t begin = 0; begin < order.size();) {
        const Item& first = items_[order[begin]];
        size_t end = begin + 1;
        while (end < order.size()) {
            const Item& next = items_[order[end]];
            if (next.mesh != first.mesh || next.texture != first.texture || next.cull != first.cull)
                break;
            ++end;
        }
        const MeshRange& mesh = meshes_[static_cast<size_t>(first.mesh)];
        glUniform1i(program.mode,
                    first.mesh == MeshKind::Quad ? GlProgram::kUnlit : GlProgram::kLit);
        if (first.cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, first.texture->id);
        // Each run starts at its own byte offset, because the draw call counts instances from 0. A
        // run beginning at slot 2 reads from byte 192.
        const size_t base = (at + begin) * sizeof(Instance);
        // A 4 x 4 matrix attribute takes four locations, one for each column of 16 bytes.
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(
                GlProgram::kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
        glVertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(GlProgram::kExtra, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, uvTransform)));
        glDrawElementsInstancedBaseVertex(
            GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT,
            reinterpret_cast<void*>(mesh.firstIndex * sizeof(uint16_t)),
            static_cast<GLsizei>(end - begin), mesh.baseVertex);
        ++drawCalls_;
        begin = end;
    }
}

void SceneDraw::Draw(const Camera& camera, const Lighting& lighting, const Color* clearColor,
                     GlProgram& program) {
    if (clearColor) {
        glClearColor(clearColor->r, clearColor->g, clearColor->b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindVertexArray(vao_);
    program.Use();
    // Points are multiplied from the right, so the world-to-camera step is applied first and the
    // projection second.
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, viewProj.m);
    const Vector3 eye = camera.transform()->position();
    const Vector3 ahead = camera.transform()->forward();
    glUniform3f(program.cameraPos, eye.x, eye.y, eye.z);
    glUniform3f(program.lightDir, lighting.toLight.x, lighting.toLight.y, lighting.toLight.z);
    glUniform3f(program.lightColor, lighting.light.r, lighting.light.g, lighting.light.b);
    glUniform3f(program.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    glUniform4f(program.fog, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b,
                lighting.fog ? lighting.fogDensity : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // GL's default front face is counter-clockwise, so the meshes' clockwise winding has to be
    // stated before culling works.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    // Capacity starts at 256 and doubles: 600 items take it from 0 through 256 and 512 to 1024.
    // New storage has no contents, so this comes before both uploads.
    if (items_.size() > instanceCapacity_) {
        // Draws already made from the old storage keep it: the driver orphans it.
        instanceCapacity_ = std::max<size_t>(instanceCapacity_ * 2, 256);
        while (instanceCapacity_ < items_.size()) instanceCapacity_ *= 2;
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    Upload(opaque_, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // A cut of -1 lies below the whole alpha range of 0 to 1.
    glUniform1f(program.alphaCut, -1.0f);
    DrawRuns(opaque_, 0, program);

    if (!transparent_.empty()) {
        // Depth is the distance along the view direction, taken from the instance's origin in the
        // matrix's last column. It depends on the camera, so this sort cannot be done in Prepare.
        for (uint32_t i : transparent_) {
            const float* m = items_[i].instance.model;
            items_[i].depth = Vector3::Dot(Vector3(m[12], m[13], m[14]) - eye, ahead);
        }
        std::sort(transparent_.begin(), transparent_.end(), [this](uint32_t a, uint32_t b) {
            const Item& x = items_[a];
            const Item& y = items_[b];
            // Sorting order wins over distance: a lower one is drawn first even when it is nearer.
            // Within one order, depth 5 comes before depth 2.
            if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
            if (x.depth != y.depth) return x.depth > y.depth;
            return a < b;
        });
        // Placed behind the opaque instances, so the slots their draws read from are not
        // overwritten.
        Upload(transparent_, opaque_.size());
        glEnable(GL_BLEND);
        // Alpha is blended with a source factor of one so that it builds up as coverage: 0.5 over
        // 1 stays 1, where the colour's factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still hidden by opaque ones, but do not hide each other.
        glDepthMask(GL_FALSE);
        glUniform1f(program.alphaCut, 0.004f);
        DrawRuns(transparent_, opaque_.size(), program);
        // Clearing obeys the depth mask, so without this the next camera's depth clear would have
        // no effect.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace vx
