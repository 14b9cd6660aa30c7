/*
 * Turns screen textures, canvas widgets and developer buttons into textured triangles and draws
 * them with blending. A frame runs Begin, the Add calls, Build, then Draw: Build walks the
 * collected objects and fills vertices_ and batches_, and Draw uploads and issues them without
 * looking at the widgets again. The order in vertices_ is the paint order, since depth testing is
 * off. Init must have run with a GL context before Draw. The widget helpers read the texture and
 * font pointers that Build sets, so they work only from inside it.
 */
#include "platform/render/gl/CanvasDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Core.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/ScreenTexture.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace vx {

namespace {

// Marks what could not be loaded: sprites that resolve to a placeholder texture, and text without
// a font.
constexpr Color kMissing{1, 0, 1, 1};
// The colour tint widgets take while pressed or refusing presses.
constexpr float kPressedTint = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// How the widget on `object` looks for its state: pressed, refusing presses or as it is.
Color StateTint(const GameObject* object) {
    for (const auto& c : object->components()) {
        const auto* s = dynamic_cast<const Selectable*>(c.get());
        // The first enabled selectable decides the tint; disabled ones are passed over. Refusing
        // presses is tested before being pressed, so it wins when both hold.
        if (!s || !s->enabled()) continue;
        if (!s->interactable) return {kPressedTint, kPressedTint, kPressedTint, kDisabledAlpha};
        if (s->isPressed()) return {kPressedTint, kPressedTint, kPressedTint, 1};
        break;
    }
    return Color::white();
}

// Pixels per canvas unit for what is drawn on `object`, with the scale of its rectangles.
float PixelScale(const GameObject* object) {
    const UIRect::Frame f = UIRect::FrameOf(object);
    // Text has a single size, so the vertical scale alone is used, and abs keeps it positive for a
    // flipped rectangle: a canvas factor of 2 and a scale of -1.5 give 3. Outside a canvas the
    // factor is 1.
    return (f.canvas ? f.canvas->scaleFactor() : 1.0f) * std::abs(f.scale.y);
}

}  // namespace

// The GL context must still be current here, unless Init never ran and both names are 0.
CanvasDraw::~CanvasDraw() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void CanvasDraw::Init() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // With a buffer bound, GL reads the pointer argument as a byte offset into it. Each call also
    // records buffer_ in the bound vertex array, so both must be bound before this point.
    auto attribute = [](GLuint slot, int size, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Vertex)),
                              reinterpret_cast<void*>(offset));
    };
    attribute(GlProgram::kPosition, 3, offsetof(Vertex, x));
    // Flat quads need no normal, so that slot carries the position within the quad instead.
    attribute(GlProgram::kNormal, 3, offsetof(Vertex, localX));
    attribute(GlProgram::kUV, 2, offsetof(Vertex, u));
    attribute(GlProgram::kColor, 4, offsetof(Vertex, color));
    attribute(GlProgram::kExtra, 4, offsetof(Vertex, fill));
    glBindVertexArray(0);
    roots_.reserve(8);
    screenTextures_.reserve(64);
    // Room for a busy screen, so that frames after the first few do not allocate.
    vertices_.reserve(6 * 4096);
    batches_.reserve(256);
    glyphs_.reserve(1024);
}

// Run this before a frame's Add calls: the lists hold raw pointers to objects they do not own.
// Vertices from the last Build are kept, so Draw without a new Build repeats them.
void CanvasDraw::Begin() {
    roots_.clear();
    screenTextures_.clear();
}

void CanvasDraw::AddRoot(Canvas* canvas) {
    // Few canvases: an insertion that keeps equal orders in scene order.
    auto at = roots_.end();
    while (at != roots_.begin() && (*(at - 1))->sortingOrder > canvas->sortingOrder) --at;
    // With orders 0 and 2 held, another 0 lands between them.
    roots_.insert(at, canvas);
}

void CanvasDraw::AddScreenTexture(const ScreenTexture* texture) {
    screenTextures_.push_back(texture);
}

void CanvasDraw::Quad(const Rect& r, float u0, float v0, float u1, float v1, const Color& c,
                      GLuint texture, const Fill& f) {
    // Only the last batch may grow, because joining an earlier one with the same texture would
    // change the paint order. Quads with textures A, A, B, A make three batches of 12, 6 and 6
    // vertices.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
    const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    auto corner = [&](float x, float y, float lx, float ly, float u, float v) {
        vertices_.push_back({x,
                             y,
                             0,
                             lx,
                             ly,
                             0,
                             u,
                             v,
                             {c.r, c.g, c.b, c.a},
                             {f.method, f.origin, f.clockwise, f.amount}});
    };
    // Two triangles meet along the diagonal from bottom-left to top-right. There is no index
    // buffer, so those two corners are stored twice; the batch count and quads() both rely on six
    // vertices per quad.
    corner(x0, y0, 0, 0, u0, v0);
    corner(x1, y0, 1, 0, u1, v0);
    corner(x1, y1, 1, 1, u1, v1);
    corner(x0, y0, 0, 0, u0, v0);
    corner(x1, y1, 1, 1, u1, v1);
    corner(x0, y1, 0, 1, u0, v1);
    batches_.back().count += 6;
}

void CanvasDraw::Quad(const Rect& rect, const Color& color, GLuint texture) {
    Quad(rect, 0, 0, 1, 1, color, texture, Fill{});
}

void CanvasDraw::DrawImage(const Image& image, const Color& tint) {
    const UIRect* rt = image.rectTransform();
    if (!rt) return;
    Rect rect = rt->ScreenRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    // An image without a sprite uses the white texture and so shows as a plain rectangle in its
    // own colour.
    const GlTextures::Texture& tex =
        image.sprite.empty() ? textures_->white() : textures_->Find(image.sprite);
    Color c = Times(image.color, tint);
    // The alpha is kept, so a missing sprite still fades with its image.
    if (tex.placeholder) c = {kMissing.r, kMissing.g, kMissing.b, c.a};
    if (c.a <= 0) return;
    // White and placeholder textures are left out, as their proportions say nothing about the
    // picture wanted. The height test keeps the division below from dividing by zero.
    if (image.preserveAspect && !image.sprite.empty() && !tex.placeholder && tex.height > 0) {
        const float aspect = static_cast<float>(tex.width) / static_cast<float>(tex.height);
        const Vector2 centre = rect.center();
        // The longer side shrinks, so the picture stays inside its rectangle. A square texture in
        // 200 x 100 has aspect 1 against 2, so the width becomes 100 and re-centring moves x right
        // by 50.
        if (rect.width / rect.height > aspect)
            rect.width = rect.height * aspect;
        else
            rect.height = rect.width / aspect;
        rect.x = centre.x - rect.width * 0.5f;
        rect.y = centre.y - rect.height * 0.5f;
    }
    Fill fill;
    if (image.imageType == ImageType::Filled) {
        if (image.fillAmount() <= 0) return;
        // The method goes in one higher because its first value would otherwise read as no fill.
        // The quad keeps its full rectangle, and the amount travels with the vertices.
        fill = {static_cast<float>(image.fillMethod) + 1, static_cast<float>(image.fillOrigin),
                image.fillClockwise ? 1.0f : 0.0f, image.fillAmount()};
    }
    Quad(rect, 0, 0, 1, 1, c, tex.id, fill);
}

void CanvasDraw::DrawLabel(std::string_view text, float size, const Rect& rect, int anchor,
                           const Color& color) {
    if (text.empty() || color.a <= 0) return;
    // Layout appends, so the shared scratch list must be emptied for each label.
    glyphs_.clear();
    font_->Layout(text, size, rect, static_cast<TextAnchor>(anchor), glyphs_);
    // Layout still runs without a font, using the fallback glyphs, and the result is coloured
    // magenta at the text's own alpha.
    const bool missing = !font_->loaded();
    const GLuint tex = missing ? textures_->magenta().id : fontTexture_->id;
    const Color c = missing ? Color(kMissing.r, kMissing.g, kMissing.b, color.a) : color;
    // The v coordinates are swapped because atlas rows run from the top down, while Quad takes the
    // bottom-left corner first.
    for (const FontAtlas::Quad& q : glyphs_)
        Quad(Rect::MinMaxRect(q.x0, q.y0, q.x1, q.y1), q.u0, q.v1, q.u1, q.v0, c, tex, Fill{});
}

void CanvasDraw::DrawText(const Text& text, const Color& tint) {
    const UIRect* rt = text.rectTransform();
    if (!rt) return;
    // The font size is in canvas units and needs scaling to pixels; the screen rectangle is in
    // pixels already.
    DrawLabel(text.text, static_cast<float>(text.fontSize) * PixelScale(text.gameObject()),
              rt->ScreenRect(), static_cast<int>(text.alignment), Times(text.color, tint));
}

void CanvasDraw::DrawSlider(const Slider& slider, const Color& tint) {
    const UIRect* rt = slider.rectTransform();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    if (r.width <= 0 || r.height <= 0) return;
    const float t = slider.normalizedValue();
    // A 200 x 20 slider at 0.25 gets a track 6 high, filled for 50, and a 20-pixel knob centred on
    // the end of the filled part. At either extreme the knob reaches 10 pixels outside the
    // rectangle.
    const float track = r.height * 0.3f;
    const Rect bar(r.x, r.center().y - track * 0.5f, r.width, track);
    const GLuint white = textures_->white().id;
    // Painted back to front: track, filled part, knob. All three use the white texture and so can
    // share a batch.
    Quad(bar, Times({0.1f, 0.1f, 0.1f, 0.8f}, tint), white);
    Quad({bar.x, bar.y, bar.width * t, bar.height}, Times({0.95f, 0.75f, 0.2f, 1}, tint), white);
    const float knob = r.height;
    Quad({r.x + r.width * t - knob * 0.5f, r.y, knob, knob}, tint, white);
}

void CanvasDraw::DrawCaret(const InputField& field) {
    const Text* text = field.textComponent.get();
    const UIRect* rt = text ? text->rectTransform() : field.rectTransform();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    // A field without a text component gets a caret sized as for 14-unit text, placed in its own
    // rectangle.
    const float size = static_cast<float>(text ? text->fontSize : 14) *
                       PixelScale(text ? text->gameObject() : field.gameObject());
    const float width = text ? font_->Measure(text->text, size) : 0;
    const int column = text ? static_cast<int>(text->alignment) % 3 : 0;
    // The caret stands where the text ends, which depends on its alignment. For text 40 wide in a
    // rectangle from 0 to 100, that is 40 when left-aligned, 70 when centred and 100 when
    // right-aligned.
    const float x = column == 0   ? r.xMin() + width
                    : column == 1 ? r.center().x + width * 0.5f
                                  : r.xMax();
    const Color c = text ? text->color : Color::white();
    // The width is held to at least one pixel, so the caret does not vanish at small sizes.
    Quad({x + 1, r.center().y - size * 0.5f, std::max(1.0f, size * 0.06f), size}, c,
         textures_->white().id);
}

void CanvasDraw::Walk(const GameObject* object) {
    // Returning here hides the whole subtree, as children are reached only through this call.
    if (!object->activeInHierarchy()) return;
    // The tint applies to widgets on this object alone; each child works out its own.
    const Color tint = StateTint(object);
    for (const auto& c : object->components()) {
        if (!c->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get()))
            DrawImage(*image, tint);
        else if (const auto* text = dynamic_cast<const Text*>(c.get()))
            DrawText(*text, tint);
        else if (const auto* slider = dynamic_cast<const Slider*>(c.get()))
            DrawSlider(*slider, tint);
        else if (const auto* field = dynamic_cast<const InputField*>(c.get());
                 field && field->isFocused())
            DrawCaret(*field);
    }
    for (const GameObject* child : object->children()) Walk(child);
}

void CanvasDraw::Build(GlTextures& textures, FontAtlas& font,
                       const GlTextures::Texture& fontTexture, const UISystem* ui, int height) {
    textures_ = &textures;
    font_ = &font;
    fontTexture_ = &fontTexture;
    vertices_.clear();
    batches_.clear();
    for (const ScreenTexture* st : screenTextures_) {
        const Rect r = st->ScreenRect();
        // Only sizes of exactly 0 are skipped; negative ones go on and are straightened by
        // normalized().
        if (r.width == 0 || r.height == 0 || st->color.a <= 0) continue;
        const GlTextures::Texture& tex = textures.Find(st->texture);
        const Color c = tex.placeholder ? Color(1, 0, 1, st->color.a) : st->color;
        Quad(r.normalized(), c, tex.id);
    }
    for (const Canvas* canvas : roots_) Walk(canvas->gameObject());
    // In a window 800 high, a button at y 10 with height 30 gets its bottom edge at 760.
    if (ui)
        for (const UISystem::DevButton& b : ui->devButtons()) {
            // Immediate-mode rectangles count from the top.
            const Rect r(b.rect.x, static_cast<float>(height) - b.rect.y - b.rect.height,
                         b.rect.width, b.rect.height);
            Quad(r, b.pressed ? Color(0.35f, 0.35f, 0.4f, 0.9f) : Color(0.15f, 0.15f, 0.2f, 0.85f),
                 textures.white().id);
            DrawLabel(b.label, std::min(r.height * 0.6f, 28.0f), r,
                      static_cast<int>(TextAnchor::MiddleCenter), Color::white());
        }
    textures_ = nullptr;
    font_ = nullptr;
    fontTexture_ = nullptr;
}

void CanvasDraw::Draw(int width, int height, GlProgram& program) {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // At least doubling the buffer keeps slowly growing frames from reallocating each time: with
    // 100 bytes held, needing 120 allocates 200, and needing 500 allocates 500. The old contents
    // are lost, which is harmless because the whole frame is uploaded next.
    if (bytes > capacity_) {
        capacity_ = std::max(capacity_ * 2, bytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // Uniform calls act on the program in use, so this must come before them.
    program.Use();
    // One unit is one pixel with the origin at the bottom-left, so height must match the one given
    // to Build or the developer buttons shift.
    const Matrix4x4 screen =
        Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, screen.m);
    glUniform1i(program.mode, GlProgram::kCanvas);
    // The canvas's vertices carry no model matrix: its slots read the identity.
    glVertexAttrib4f(GlProgram::kModel + 0, 1, 0, 0, 0);
    glVertexAttrib4f(GlProgram::kModel + 1, 0, 1, 0, 0);
    glVertexAttrib4f(GlProgram::kModel + 2, 0, 0, 1, 0);
    glVertexAttrib4f(GlProgram::kModel + 3, 0, 0, 0, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque. Drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    // Depth testing and culling stay disabled, so later drawing that needs them must enable them
    // again.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace vx
