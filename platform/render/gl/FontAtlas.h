#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/Text.h"

namespace vx {

// A TrueType font baked once into a one-channel atlas, and the layout of labels with it: lines
// broken at spaces to fit the rectangle's width (and at '\n'), aligned as the label says. Without
// a font every visible character lays out as a box, so a label keeps its place.
class FontAtlas {
  public:
    static constexpr float kBakedSize = 64;  // pixels; smaller sizes sample the mipmaps
    static constexpr int kAtlasSize = 1024;

    // Room for this many lines of a label before the layout's scratch space has to grow.
    static constexpr size_t kLinesReserved = 64;

    FontAtlas() { lines_.reserve(kLinesReserved); }

    // A glyph in screen pixels (origin bottom-left) with its place in the atlas (0..1; v0 is the
    // glyph's top edge).
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };

    // False, with what went wrong in `error`, for a missing or unreadable font file.
    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return !pixels_.empty(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Appends the glyphs of UTF-8 `text` at `size` pixels inside `rect` (screen pixels). Unknown
    // characters show as '?'. Allocates only while its scratch space grows.
    void Layout(std::string_view text, float size, const Rect& rect, TextAnchor anchor,
                std::vector<Quad>& out);
    // The width of one line of `text` at `size` pixels.
    float Measure(std::string_view text, float size) const;

  private:
    struct Glyph {
        float x0, y0, x1, y1;  // from the pen at the baseline, baked pixels, y down
        float u0, v0, u1, v1;
        float advance;
        bool visible;
    };
    struct Line {
        size_t begin, end;
        float width;
    };
    const Glyph& GlyphOf(uint32_t codepoint) const;

    std::vector<uint8_t> pixels_;
    std::vector<Glyph> glyphs_;  // by codepoint, 0 .. kLastCodepoint
    // Stand-ins while no font is loaded.
    Glyph box_{0.05f * kBakedSize,
               -0.7f * kBakedSize,
               0.5f * kBakedSize,
               0,
               0,
               0,
               1,
               1,
               0.6f * kBakedSize,
               true};
    Glyph space_{0, 0, 0, 0, 0, 0, 0, 0, 0.3f * kBakedSize, false};
    float ascent_ = 0.8f * kBakedSize, descent_ = -0.2f * kBakedSize, lineGap_ = 0;
    std::vector<Line> lines_;
};

}  // namespace vx
