/*
 * Bakes characters 32 to 255 of a TrueType font into one atlas, then measures and lays out UTF-8
 * text from the resulting glyph table. Text of any size uses the same glyphs, scaled by size /
 * kBakedSize. Layout first breaks the text into lines_, then places each line's glyphs as quads
 * with y pointing up. Until a font is loaded, GlyphOf answers with fallback glyphs, so measuring
 * and layout still run.
 */
#include "platform/render/gl/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace vx {

namespace {

constexpr uint32_t kFirst = 32;
constexpr uint32_t kLastCodepoint = 255;  // Latin-1: the game's texts and player names
constexpr int kPadding = 4;               // keeps glyphs apart in the smaller mipmaps

// The next code point of UTF-8 `s` at `i`, moving `i` past it; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    // Needs i < s.size(). At least one byte is consumed per call, so the callers' loops end.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop then makes (3 <<
    // 6) | 0x29 = 0xE9.
    uint32_t cp = b & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that does not fit is left unread and starts the next code point.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

bool FontAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no font file at " + path;
        return false;
    }
    // stb_truetype keeps pointers into this data instead of copying it, so it must live until
    // packing and the metric calls are done.
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file.empty() || stbtt_GetNumberOfFonts(file.data()) < 1 ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        error = "not a TrueType font: " + path;
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kLastCodepoint + 1 - kFirst);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr)) {
        error = "the font atlas could not be made for " + path;
        return false;
    }
    const int ok = stbtt_PackFontRange(&pack, file.data(), 0, kBakedSize, kFirst,
                                       static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = "the glyphs of " + path + " do not fit the font atlas";
        return false;
    }
    // Members are written only from here on, after the last possible failure, so a failed Load
    // leaves the previous state as it was.
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    // Indexed directly by code point; the entries below kFirst stay blank and GlyphOf never
    // returns them.
    glyphs_.assign(kLastCodepoint + 1, Glyph{});
    const float inv = 1.0f / kAtlasSize;
    for (uint32_t cp = kFirst; cp <= kLastCodepoint; ++cp) {
        const stbtt_packedchar& p = packed[cp - kFirst];
        // Offsets and advance stay in pixels at the baked size, while atlas corners are scaled to
        // 0..1. A glyph without area, such as the space, moves the pen but is not drawn.
        glyphs_[cp] = {p.xoff,     p.yoff,     p.xoff2,    p.yoff2,    p.x0 * inv,
                       p.y0 * inv, p.x1 * inv, p.y1 * inv, p.xadvance, p.x1 > p.x0 && p.y1 > p.y0};
    }
    pixels_ = std::move(pixels);
    return true;
}

const FontAtlas::Glyph& FontAtlas::GlyphOf(uint32_t cp) const {
    // Both look like a space, but Layout breaks lines only at a real one.
    if (cp == '\t' || cp == 0xA0) cp = ' ';
    if (!loaded()) return cp == ' ' ? space_ : box_;
    // Characters outside the baked range, such as the euro sign at 0x20AC, show as a question
    // mark.
    if (cp >= glyphs_.size() || cp < kFirst) cp = '?';
    return glyphs_[cp];
}

float FontAtlas::Measure(std::string_view text, float size) const {
    const float s = size / kBakedSize;
    float w = 0;
    for (size_t i = 0; i < text.size();) w += GlyphOf(NextCodepoint(text, i)).advance * s;
    return w;
}

void FontAtlas::Layout(std::string_view text, float size, const Rect& rect, TextAnchor anchor,
                       std::vector<Quad>& out) {
    // Written as a negation so that NaN is rejected too.
    if (!(size > 0)) return;
    const float s = size / kBakedSize;
    const float maxWidth = rect.width;
    const float space = GlyphOf(' ').advance * s;

    lines_.clear();
    size_t begin = 0, lastSpace = std::string_view::npos;
    float width = 0, widthAtSpace = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            lines_.push_back({begin, at, width});
            begin = i;
            width = 0;
            lastSpace = std::string_view::npos;
            continue;
        }
        const float advance = GlyphOf(cp).advance * s;
        if (cp == ' ') {
            lastSpace = at;
            // Measured before the space, so a line broken here is aligned without it.
            widthAtSpace = width;
        } else if (width > 0 && width + advance > maxWidth) {
            if (lastSpace != std::string_view::npos) {
                // With characters 10 wide and a limit of 50, "abc def" overflows at "e". The line
                // "abc" is stored with width 30, and the width carried over is 50 - (30 + 10) =
                // 10, for the "d" already passed.
                lines_.push_back({begin, lastSpace, widthAtSpace});
                width -= widthAtSpace + space;
                begin = lastSpace + 1;
            } else {
                // A word too long for the line is cut before this character. The width > 0 test
                // gives each line at least one character, however narrow the rectangle.
                lines_.push_back({begin, at, width});
                width = 0;
                begin = at;
            }
            lastSpace = std::string_view::npos;
        }
        width += advance;
    }
    // Empty text or a trailing newline still adds a line here, which takes up height but draws
    // nothing.
    lines_.push_back({begin, text.size(), width});

    // stb_truetype reports the descent as negative, so subtracting it adds to the height.
    const float lineHeight = (ascent_ - descent_ + lineGap_) * s;
    const float total = lineHeight * static_cast<float>(lines_.size());
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    // The top edge of the whole block: 40 of text centred on y 100 starts at 120.
    const float top = row == 0   ? rect.yMax()
                      : row == 1 ? rect.center().y + total * 0.5f
                                 : rect.yMin() + total;
    for (size_t n = 0; n < lines_.size(); ++n) {
        const Line& line = lines_[n];
        float pen = column == 0   ? rect.xMin()
                    : column == 1 ? rect.center().x - line.width * 0.5f
                                  : rect.xMax() - line.width;
        const float baseline = top - ascent_ * s - lineHeight * static_cast<float>(n);
        for (size_t i = line.begin; i < line.end;) {
            const Glyph& g = GlyphOf(NextCodepoint(text, i));
            // Glyph offsets grow downwards from the baseline, so subtracting y1 gives the quad's
            // bottom edge and y0 its top.
            if (g.visible)
                out.push_back({pen + g.x0 * s, baseline - g.y1 * s, pen + g.x1 * s,
                               baseline - g.y0 * s, g.u0, g.v0, g.u1, g.v1});
            pen += g.advance * s;
        }
    }
}

}  // namespace vx
