/*
 * Bakes a real font into an atlas and checks the quads that Layout produces for a text, a size, a
 * rectangle and an anchor. The fixture loads the font before each test and Lay returns the quads
 * of one call, which Bounds and Lines reduce to an outline and a number of rows. Coordinates have
 * y growing upward, so y1 is a glyph's top edge. The last test uses a FontAtlas with no font
 * loaded, which still lays out one box per visible character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/render/gl/FontAtlas.h"

namespace vx {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The bounds start inside out, so the first quad replaces all four values. An empty list leaves
// them that way, with x0 greater than x1.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Box Bounds(const std::vector<FontAtlas::Quad>& quads) {
    Box b;
    for (const auto& q : quads) {
        b.x0 = std::min(b.x0, q.x0);
        b.y0 = std::min(b.y0, q.y0);
        b.x1 = std::max(b.x1, q.x1);
        b.y1 = std::max(b.y1, q.y1);
    }
    return b;
}

// Lines as the distinct bottoms of the glyphs of letters without descenders.
size_t Lines(const std::vector<FontAtlas::Quad>& quads) {
    // Each bottom edge is cut to a band of ten units: 371 and 378 both fall into band 37, and
    // lines further apart than that land in separate bands.
    std::set<int> rows;
    for (const auto& q : quads) rows.insert(static_cast<int>(q.y0 / 10));
    return rows.size();
}

class FontAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests below can rely
        // on a loaded font.
        ASSERT_TRUE(font.Load(kFont, error)) << error << " (fonts-dejavu-core)";
    }
    std::vector<FontAtlas::Quad> Lay(const std::string& text, const Rect& r, TextAnchor a,
                                     float size = 20) {
        std::vector<FontAtlas::Quad> out;
        font.Layout(text, size, r, a, out);
        return out;
    }
    FontAtlas font;
};

TEST_F(FontAtlasTest, BakesAnAtlasWithTheGlyphsInIt) {
    ASSERT_TRUE(font.loaded());
    EXPECT_EQ(font.pixels().size(), size_t{FontAtlas::kAtlasSize} * FontAtlas::kAtlasSize);
    // The size alone would also fit a blank atlas; counting pixels above half coverage proves that
    // glyphs were drawn into it.
    EXPECT_GT(std::count_if(font.pixels().begin(), font.pixels().end(),
                            [](uint8_t p) { return p > 128; }),
              10000);
    const auto quads = Lay("AB", {0, 0, 500, 50}, TextAnchor::UpperLeft);
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& q : quads) {
        EXPECT_LT(q.u0, q.u1);
        EXPECT_LT(q.v0, q.v1);
        EXPECT_LT(q.x0, q.x1);
        EXPECT_LT(q.y0, q.y1);
    }
    EXPECT_LT(quads[0].x1, quads[1].x1) << "left to right";
}

TEST_F(FontAtlasTest, AlignsTheTextInsideItsRectangle) {
    const Rect r(100, 100, 400, 100);
    // The expected positions are built from the measured width, so Measure and Layout have to
    // agree with each other.
    const float width = font.Measure("HELLO", 20);
    // The rectangle covers x 100 to 500 and y 100 to 200. A centred line starts half its width
    // left of 300, and a right-aligned one its full width left of 500. The tops 170 and 130 leave
    // room for size 20 text around the middle at 150 and above the bottom at 100.
    struct Case {
        TextAnchor anchor;
        float left;  // where the line starts
        float top;   // the glyphs' top edge, at most
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, 100, 200},
                          Case{TextAnchor::MiddleCenter, 300 - width / 2, 170},
                          Case{TextAnchor::LowerRight, 500 - width, 130}}) {
        const Box b = Bounds(Lay("HELLO", r, c.anchor));
        // A glyph's ink rarely begins exactly where the pen does, hence the three units of
        // tolerance.
        EXPECT_NEAR(b.x0, c.left, 3) << static_cast<int>(c.anchor);
        EXPECT_LE(b.y1, c.top) << static_cast<int>(c.anchor);
        EXPECT_GE(b.y0, 100) << static_cast<int>(c.anchor);
        EXPECT_LE(b.x1, 500);
    }
    const Box middle = Bounds(Lay("HELLO", r, TextAnchor::MiddleCenter));
    EXPECT_NEAR((middle.x0 + middle.x1) / 2, 300, 3);
}

TEST_F(FontAtlasTest, BreaksLinesAtSpacesToFitTheWidthAndAtNewlines) {
    const std::string text = "Kill the Zombies around the city before they find you";
    const auto one = Lay(text, {0, 0, 2000, 400}, TextAnchor::UpperLeft);
    const auto narrow = Lay(text, {0, 0, 200, 400}, TextAnchor::UpperLeft);
    EXPECT_EQ(Lines(one), 1u);
    EXPECT_GE(Lines(narrow), 3u);
    // Spaces yield no quads, so swallowing one at a line break leaves the count unchanged, while a
    // dropped letter would lower it.
    EXPECT_EQ(one.size(), narrow.size()) << "every letter is kept";
    EXPECT_LE(Bounds(narrow).x1, 200.5f);
    EXPECT_EQ(Lines(Lay("AB\nCD", {0, 0, 2000, 400}, TextAnchor::UpperLeft)), 2u);
    // A word longer than the rectangle breaks where it must.
    const auto word = Lay("ABCDEFGHIJKLMNOP", {0, 0, 60, 400}, TextAnchor::UpperLeft);
    EXPECT_GE(Lines(word), 3u);
    EXPECT_EQ(word.size(), 16u);
}

TEST_F(FontAtlasTest, ReadsUtf8AndShowsWhatItLacksAsAQuestionMark) {
    // The five bytes hold two two-byte characters around a "t", so three quads show that
    // characters are counted and not bytes.
    EXPECT_EQ(Lay("\xC3\xA9t\xC3\xA9", {0, 0, 500, 50}, TextAnchor::UpperLeft).size(), 3u);
    const auto unknown = Lay("\xE2\x82\xAC", {0, 0, 500, 50}, TextAnchor::UpperLeft);  // euro sign
    const auto question = Lay("?", {0, 0, 500, 50}, TextAnchor::UpperLeft);
    ASSERT_EQ(unknown.size(), 1u);
    ASSERT_EQ(question.size(), 1u);
    // Equal atlas coordinates prove that the question mark's own glyph is shown and not some other
    // placeholder.
    EXPECT_EQ(unknown[0].u0, question[0].u0);
    // A cut-off sequence does not read past the end of the text.
    EXPECT_EQ(Lay("A\xC3", {0, 0, 500, 50}, TextAnchor::UpperLeft).size(), 2u);
    EXPECT_TRUE(Lay("   ", {0, 0, 500, 50}, TextAnchor::UpperLeft).empty());
}

TEST(FontAtlasMissing, ReportsTheFileAndLaysOutBoxes) {
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", error));
    EXPECT_EQ(error, "no font file at /nonexistent/font.ttf");
    EXPECT_FALSE(font.loaded());
    std::vector<FontAtlas::Quad> out;
    font.Layout("AB C", 20, {0, 0, 500, 50}, TextAnchor::UpperLeft, out);
    EXPECT_EQ(out.size(), 3u);
    // This file can be opened, so the failure comes from its contents and has to give a different
    // message than a missing file does.
    EXPECT_FALSE(FontAtlas().Load(VX_SOURCE_DIR "/README.md", error)) << "a text file is no font";
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

}  // namespace
}  // namespace vx
