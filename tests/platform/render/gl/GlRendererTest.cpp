/*
 * Renders small scenes through GlRenderer into an off-screen target and checks single pixels or
 * areas of the picture read back. The fixture opens a window, sizes the target and initialises the
 * renderer in that order; its helpers then fill the engine with cameras, lights, shapes and canvas
 * widgets. Draw renders the engine's current state and returns it as a Picture, so a test changes
 * something and draws again to see the effect. Picture rows count from the top while widget
 * positions count from the bottom, so y has to be flipped between the two.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "apps/desktop/Window.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTexture.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/apps/desktop/AllocationCounter.h"
#include "tests/apps/desktop/DesktopTestKit.h"

namespace vx {
namespace {

// These sizes are shared by the engine's screen, the window and the target. The expected pixel
// positions below are worked out from them, with (80, 50) as the centre.
constexpr int kW = 160, kH = 100;
constexpr const char* kRendererFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kWhite(1, 1, 1), kBlack(0, 0, 0);
const Color kMagenta(1, 0, 1);

// A folder of test pictures: "quadrants" (red top-left, green top-right, blue bottom-left,
// white bottom-right), "solid" (white) and "broken" (not a picture).
class PictureFolder {
  public:
    PictureFolder() {
        // The process id separates test runs going on at once and the counter separates fixtures
        // within one process, so no folder is deleted while another test reads it.
        dir_ = std::filesystem::temp_directory_path() /
               ("vx-gl-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        std::vector<uint8_t> q(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool top = y < 4, left = x < 4;
                const Color c = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
                // Pixels are stored row by row from the top, four bytes each: x 5 in row 2 starts
                // at byte (2 * 8 + 5) * 4 = 84.
                uint8_t* p = &q[static_cast<size_t>(y * 8 + x) * 4];
                p[0] = static_cast<uint8_t>(c.r * 255);
                p[1] = static_cast<uint8_t>(c.g * 255);
                p[2] = static_cast<uint8_t>(c.b * 255);
                p[3] = 255;
            }
        // The last argument is the length of a row in bytes: 8 pixels of 4 bytes make 32, and 4
        // pixels make 16 for the solid picture.
        stbi_write_png((dir_ / "quadrants.png").c_str(), 8, 8, 4, q.data(), 32);
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        stbi_write_png((dir_ / "solid.png").c_str(), 4, 4, 4, white.data(), 16);
        // The file exists but does not decode, which takes a different path than a texture name
        // without a file.
        std::ofstream(dir_ / "broken.png") << "not a picture at all";
    }
    ~PictureFolder() { std::filesystem::remove_all(dir_); }
    std::string path() const { return dir_.string(); }

  private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};

class GlRendererTest : public ::testing::Test {
  protected:
    GlRendererTest() {
        EngineConfig cfg;
        cfg.settingsOverrides = {{"screenWidth", kW}, {"screenHeight", kH}};
        engine = std::make_unique<Engine>(cfg);
        // RenderSettings belongs to the running engine, so this has to follow its creation. The
        // lighting tests count on this 0.2 in their expected colours.
        RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    }

    void SetUp() override {
        VX_NEED_DISPLAY();
        std::string error;
        // The target and the renderer issue GL calls, which need a current context, so the window
        // has to open before either is set up.
        ASSERT_TRUE(window.Open("test", kW, kH, true, error)) << error;
        ASSERT_TRUE(target.Resize(kW, kH));
        Start(kRendererFont);
    }

    // Builds a new renderer in place of the current one, which lets a test start over with another
    // font. The log is kept, so messages from both renderers end up in it.
    void Start(const std::string& font) {
        renderer = std::make_unique<GlRenderer>();
        std::string error;
        // Init also succeeds when the font file is missing, and only logs that; the missing-font
        // test depends on it.
        ASSERT_TRUE(renderer->Init({pictures.path(), font, false}, log, error)) << error;
    }

    // The pixels are read back after each render, so a Picture shows the moment it was taken and
    // later changes to the engine need another Draw.
    Picture Draw() {
        renderer->Render(*engine, kW, kH, target.framebuffer());
        return Picture::Of(target);
    }

    // The camera keeps its default rotation and looks along +Z, so shapes with a positive z lie in
    // front of it.
    GameObject* Camera0(const Vector3& at = {}) {
        GameObject* g = engine->CreateObject("Camera");
        g->tag = "MainCamera";
        g->transform()->SetLocalPosition(at);
        g->AddComponent<Camera>();
        return g;
    }
    void Sun(float intensity) {
        auto* light = engine->CreateObject("Sun")->AddComponent<Light>();
        light->intensity = intensity;  // shines along +Z, onto faces that look at the camera
    }
    Renderer* Shape(MeshKind mesh, const Vector3& at, const Color& color,
                    const std::string& texture = "") {
        GameObject* g = engine->CreateObject("Shape");
        g->transform()->SetLocalPosition(at);
        auto* r = g->AddComponent<Renderer>();
        r->mesh = mesh;
        // Each shape gets a material of its own, so editing one through sharedMaterial() leaves
        // the other shapes alone. An empty texture name means the plain colour.
        auto m = std::make_shared<Material>("M");
        m->color = color;
        m->mainTexture = texture;
        r->SetSharedMaterial(m);
        return r;
    }
    // A canvas whose units are screen pixels.
    GameObject* Canvas0() {
        // Widgets share one canvas and are drawn in the order they were added. Tests that want a
        // backdrop must therefore add it first.
        if (canvas) return canvas;
        canvas = engine->CreateObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        c->scaleWithScreenSize = false;
        c->constantScale = 1;
        return canvas;
    }
    // A widget centred at `centre` (pixels from the bottom-left).
    GameObject* Widget(Vector2 centre, Vector2 size) {
        GameObject* g = engine->CreateObject("Widget", Canvas0());
        auto* r = g->AddComponent<UIRect>();
        // Anchoring to the parent's bottom-left corner is what makes anchoredPosition count in
        // pixels from there.
        r->anchor = {0, 0};
        r->anchoredPosition = centre;
        r->size = size;
        return g;
    }
    Image* AddImage(Vector2 centre, Vector2 size, const Color& color,
                    const std::string& sprite = "") {
        auto* image = Widget(centre, size)->AddComponent<Image>();
        image->color = color;
        image->sprite = sprite;
        return image;
    }
    int LogLinesWith(const std::string& fragment) const {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once even if the fragment occurs in it
        // several times.
        for (const auto& l : log.Lines()) n += l.find(fragment) != std::string::npos;
        return n;
    }

    // Members are destroyed in reverse order, so the renderer and the target go while the window
    // they were set up under still exists.
    PictureFolder pictures;
    std::unique_ptr<Engine> engine;
    Window window;
    RenderTarget target;
    std::unique_ptr<GlRenderer> renderer;
    Log log;
    GameObject* canvas = nullptr;
};

TEST_F(GlRendererTest, ALitCubeTakesItsColourTimesAmbientAndSunOverTheSky) {
    Camera0();
    Sun(0.5f);
    Shape(MeshKind::Cube, {0, 0, 5}, {0.8f, 0.4f, 0.2f});
    Picture p = Draw();
    // The face toward the camera gets the whole sun: 0.2 ambient + 0.5.
    EXPECT_TRUE(Near(p.At(80, 50), {0.56f, 0.28f, 0.14f}, 0.02f)) << Describe(p.At(80, 50));
    EXPECT_TRUE(Near(p.At(2, 2), GlRenderer::SkyColor(), 0.01f)) << Describe(p.At(2, 2));
    // Comparing with fixed numbers as well makes the test notice when SkyColor() itself changes.
    EXPECT_TRUE(Near(p.At(2, 2), {0.55f, 0.7f, 0.85f}, 0.01f)) << "the default sky";

    auto sky = std::make_shared<Material>("Sky");
    sky->color = {0.1f, 0.2f, 0.3f, 1};
    RenderSettings::SetSkybox(sky);
    EXPECT_TRUE(Near(Draw().At(2, 2), sky->color, 0.01f)) << "the sky material's colour";
    // The sky material stays set here, so the next picture shows that fog takes precedence over it
    // for the background.
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.9f, 0.5f, 0.1f, 1});
    EXPECT_TRUE(Near(Draw().At(2, 2), {0.9f, 0.5f, 0.1f}, 0.01f)) << "the fog colour";
}

TEST_F(GlRendererTest, FogFadesGeometryByItsDistance) {
    Camera0();
    Sun(0.8f);
    Shape(MeshKind::Cube, {0, 0, 5}, {0.5f, 0.5f, 0.5f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({1, 0, 0, 1});
    RenderSettings::SetFogDensity(0.1f);
    const Picture p = Draw();
    // The face's middle is 4.5 away: exp(-(0.1 * 4.5)^2) of the lit grey stays.
    const float keep = std::exp(-0.45f * 0.45f);
    const float lit = 0.5f * (0.2f + 0.8f);
    const Color expected(lit * keep + (1 - keep), lit * keep, lit * keep);
    EXPECT_TRUE(Near(p.At(80, 50), expected, 0.02f))
        << Describe(p.At(80, 50)) << " for " << Describe(expected);
}

TEST_F(GlRendererTest, TexturesKeepTheirOrientationOnQuadsAndImagesAndFollowTheOffset) {
    Camera0();
    // A quad 1 wide at 1.2 fills the middle of the view; quads are unlit.
    Renderer* quad = Shape(MeshKind::Quad, {0, 0, 1.2f}, kWhite, "quadrants");
    AddImage({130, 20}, {40, 40}, kWhite, "quadrants");
    Picture p = Draw();
    // The quad is centred on (80, 50), so going 10 pixels from there in both directions lands once
    // in each quarter of the picture.
    EXPECT_TRUE(Near(p.At(70, 40), kRed, 0.05f)) << Describe(p.At(70, 40));
    EXPECT_TRUE(Near(p.At(90, 40), kGreen, 0.05f)) << Describe(p.At(90, 40));
    EXPECT_TRUE(Near(p.At(70, 60), kBlue, 0.05f)) << Describe(p.At(70, 60));
    EXPECT_TRUE(Near(p.At(90, 60), kWhite, 0.05f)) << Describe(p.At(90, 60));
    // The image's rectangle spans columns 110..150 and rows 60..100 from the top.
    EXPECT_TRUE(Near(p.At(120, 70), kRed, 0.05f)) << Describe(p.At(120, 70));
    EXPECT_TRUE(Near(p.At(140, 70), kGreen, 0.05f));
    EXPECT_TRUE(Near(p.At(120, 90), kBlue, 0.05f));
    EXPECT_TRUE(Near(p.At(140, 90), kWhite, 0.05f));

    // sharedMaterial() returns the material itself and not a copy, so the next Draw picks the
    // change up. Half a picture of offset makes the left side sample the right half, and the right
    // side wraps round to the left half.
    quad->sharedMaterial()->mainTextureOffset = {0.5f, 0};
    p = Draw();
    EXPECT_TRUE(Near(p.At(70, 40), kGreen, 0.05f)) << "shifted half a picture";
    EXPECT_TRUE(Near(p.At(90, 40), kRed, 0.05f));
}

TEST_F(GlRendererTest, SeeThroughMaterialsBlendOverWhatIsBehind) {
    Camera0();
    Shape(MeshKind::Quad, {0, 0, 3}, kRed);
    Shape(MeshKind::Quad, {0, 0, 2}, {0, 0, 1, 0.25f});
    const Picture p = Draw();
    // A quarter of the blue in front and three quarters of the red behind. Quads are unlit, so no
    // light needs to be counted in.
    EXPECT_TRUE(Near(p.At(80, 50), {0.75f, 0, 0.25f}, 0.02f)) << Describe(p.At(80, 50));
}

TEST_F(GlRendererTest, CamerasDrawByDepthAndTheZoomsChildCamerasDrawOverTheirParent) {
    GameObject* main = Camera0();
    Shape(MeshKind::Cube, {-2.5f, 0, 5}, kRed);  // left in the main camera's view
    Shape(MeshKind::Cube, {100, 0, 5}, kGreen);  // far off to the right
    GameObject* second = engine->CreateObject("Second");
    second->transform()->SetLocalPosition({100, 0, 0});
    // Depth 1 puts this camera after the main one. At x = 100 it has the green cube in the middle
    // of its view and the red one far outside it.
    second->AddComponent<Camera>()->depth = 1;
    Sun(0.8f);

    Picture p = Draw();
    EXPECT_GT(p.At(80, 50).g, 0.5f) << "the deeper camera draws last";
    // The main camera drew the red cube around this pixel; finding sky here proves that the second
    // camera wiped it.
    EXPECT_TRUE(Near(p.At(32, 50), GlRenderer::SkyColor(), 0.01f)) << "and clears the picture";

    // The main camera stands at the origin, so the second one keeps its place in the world and the
    // parent link is the only thing that changes.
    second->transform()->SetParent(main->transform());
    p = Draw();
    EXPECT_GT(p.At(80, 50).g, 0.5f);
    EXPECT_GT(p.At(32, 50).r, 0.5f) << "a child camera keeps what its parent drew";
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(GlRendererTest, MissingTexturesDrawMagentaAndAreLoggedOnceEach) {
    Camera0();
    Shape(MeshKind::Quad, {0, 0, 1.2f}, kWhite, "nothing_here");
    // The image has a green tint, yet pure magenta is expected, so the tint must not be applied to
    // the replacement for a broken texture.
    AddImage({140, 20}, {30, 30}, {0.2f, 0.9f, 0.2f, 1}, "broken");
    // Drawing several frames shows that a failed load is remembered; trying again each frame would
    // repeat the log lines counted below.
    for (int i = 0; i < 3; ++i) {
        const Picture p = Draw();
        EXPECT_TRUE(Near(p.At(80, 50), kMagenta, 0.02f)) << Describe(p.At(80, 50));
        EXPECT_TRUE(Near(p.At(140, 80), kMagenta, 0.02f)) << Describe(p.At(140, 80));
    }
    EXPECT_EQ(LogLinesWith("\"nothing_here\""), 1);
    EXPECT_EQ(LogLinesWith("\"broken\""), 1);
    EXPECT_EQ(LogLinesWith("broken.png could not be read"), 1);
}

TEST_F(GlRendererTest, AMissingFontDrawsTextsAsMagentaBoxes) {
    // SetUp has already initialised a renderer with the real font, which logs nothing about this
    // path, so one line is expected in total.
    Start("/nonexistent/font.ttf");
    EXPECT_EQ(LogLinesWith("no font file at /nonexistent/font.ttf"), 1);
    auto* text = Widget({80, 50}, {150, 40})->AddComponent<Text>();
    text->text = "HELLO";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    const Picture p = Draw();
    // The area is the text's own rectangle: 150 x 40 around (80, 50) covers columns 5 to 155 and
    // rows 30 to 70. The second check makes sure that no box reaches the rows above it.
    EXPECT_GT(p.Share({5, 30, 150, 40}, kMagenta, 0.02f), 0.15f);
    EXPECT_EQ(p.Share({0, 0, 160, 25}, kMagenta, 0.02f), 0.0f);
}

TEST_F(GlRendererTest, TextsAreDrawnInTheirRectangleWithTheFont) {
    // A black backdrop over the whole picture keeps the sky out of the count, so the white pixels
    // come from the letters.
    AddImage({80, 50}, {160, 100}, kBlack);
    auto* text = Widget({80, 50}, {150, 40})->AddComponent<Text>();
    text->text = "HELLO";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    const Picture p = Draw();
    const float inside = p.Share({5, 30, 150, 40}, kWhite, 0.1f);
    EXPECT_GT(inside, 0.05f);
    // The lower limit catches missing text and the upper one catches filled boxes, which would
    // cover far more of the area than strokes do.
    EXPECT_LT(inside, 0.7f) << "letters, not a block";
    // The looser tolerance also counts the greyish pixels of smoothed edges. The two bands end two
    // rows short of the text's rectangle.
    EXPECT_EQ(p.Share({0, 0, 160, 28}, kWhite, 0.3f), 0.0f);
    EXPECT_EQ(p.Share({0, 72, 160, 28}, kWhite, 0.3f), 0.0f);
}

// The meaning of origin depends on the method: 0 and 1 are left and right for horizontal fills and
// bottom and top for vertical ones, while radial fills have 0 at the bottom and 2 at the top.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<std::pair<Vector2, bool>> points;  // inside the 80 x 80 image: filled or not
};

// Printed by name, so the test names stay the same from build to build.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// GlRendererTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GlFillTest : public GlRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(GlFillTest, AFilledImageShowsItsFillAmountFromItsOrigin) {
    const FillCase& c = GetParam();
    // The backdrop is black so that an unfilled part of the white image reads as black and not as
    // sky.
    AddImage({80, 50}, {160, 100}, kBlack);
    Image* image = AddImage({80, 50}, {80, 80}, kWhite);
    image->imageType = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    const Picture p = Draw();
    for (const auto& [at, filled] : c.points) {
        // Points count from the image's bottom-left corner, (40, 10) in the picture's pixels.
        const Color px = p.At(static_cast<int>(40 + at.x), static_cast<int>(90 - at.y));
        // Comparing with the flag tests both directions: filled points must be white and the
        // others must not be.
        EXPECT_EQ(Near(px, kWhite, 0.1f), filled) << "at " << at << ": " << Describe(px);
    }
}

// The points keep clear of the fill's edge: a quarter of 80 ends at 20, so 10 is filled and 30 is
// not. A quarter turn clockwise from the bottom sweeps the lower left, and the other way round the
// lower right. Half a turn clockwise from the top covers the right side. The last argument names
// each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Fills, GlFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft",
                 FillMethod::Horizontal,
                 0,
                 true,
                 0.25f,
                 {{{10, 40}, true}, {{30, 40}, false}, {{70, 40}, false}}},
        FillCase{"HorizontalFromRight",
                 FillMethod::Horizontal,
                 1,
                 true,
                 0.25f,
                 {{{70, 40}, true}, {{50, 40}, false}, {{10, 40}, false}}},
        FillCase{"VerticalFromBottom",
                 FillMethod::Vertical,
                 0,
                 true,
                 0.5f,
                 {{{40, 10}, true}, {{40, 30}, true}, {{40, 50}, false}, {{40, 70}, false}}},
        FillCase{"VerticalFromTop",
                 FillMethod::Vertical,
                 1,
                 true,
                 0.5f,
                 {{{40, 70}, true}, {{40, 10}, false}}},
        FillCase{"RadialFromBottomClockwise",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {{{20, 20}, true}, {{60, 20}, false}, {{20, 60}, false}, {{60, 60}, false}}},
        FillCase{"RadialFromBottomAnticlockwise",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {{{60, 20}, true}, {{20, 20}, false}, {{60, 60}, false}}},
        FillCase{"RadialFromTopHalf",
                 FillMethod::Radial360,
                 2,
                 true,
                 0.5f,
                 {{{60, 60}, true}, {{60, 20}, true}, {{20, 20}, false}, {{20, 60}, false}}},
        FillCase{"NothingAtZero",
                 FillMethod::Horizontal,
                 0,
                 true,
                 0.0f,
                 {{{10, 40}, false}, {{70, 40}, false}}},
        FillCase{"AllAtOne",
                 FillMethod::Radial360,
                 3,
                 true,
                 1.0f,
                 {{{10, 40}, true}, {{70, 40}, true}, {{40, 70}, true}}}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST_F(GlRendererTest, ButtonsShowWhetherTheyArePressedOrRefusePresses) {
    AddImage({80, 50}, {160, 100}, kBlack);
    Image* image = AddImage({80, 50}, {60, 40}, kWhite);
    auto* button = image->gameObject()->AddComponent<Button>();
    EXPECT_TRUE(Near(Draw().At(80, 50), kWhite, 0.01f));
    // Press without Release holds the button down while the picture is drawn. The image is white,
    // so the pixel shows the state's tint directly.
    ASSERT_TRUE(engine->system<UISystem>()->Press(button->gameObject()));
    EXPECT_TRUE(Near(Draw().At(80, 50), {0.78f, 0.78f, 0.78f}, 0.01f)) << "pressed";
    // The button is released before it is disabled, so the last picture shows the disabled tint
    // alone.
    ASSERT_TRUE(engine->system<UISystem>()->Release(button->gameObject()));
    button->interactable = false;
    EXPECT_TRUE(Near(Draw().At(80, 50), {0.39f, 0.39f, 0.39f}, 0.02f)) << "refusing presses";
}

TEST_F(GlRendererTest, ASliderShowsItsValueAlongItsTrack) {
    AddImage({80, 50}, {160, 100}, kBlack);
    auto* slider = Widget({80, 50}, {100, 20})->AddComponent<Slider>();
    slider->SetValue(0.25f);
    Picture p = Draw();
    // The slider is 100 wide around column 80 and so runs from 30 to 130. A value of 0.25 ends the
    // fill at 55, leaving column 40 filled and 100 empty; 0.9 moves the end to 120 and fills
    // column 100 too.
    const Color fill(0.95f, 0.75f, 0.2f);
    EXPECT_TRUE(Near(p.At(40, 50), fill, 0.03f)) << Describe(p.At(40, 50));
    EXPECT_FALSE(Near(p.At(100, 50), fill, 0.2f)) << Describe(p.At(100, 50));
    // Row 42 is close to the slider's upper edge at 40, where the handle shows at its full height.
    EXPECT_TRUE(Near(p.At(55, 42), kWhite, 0.03f)) << "the handle at a quarter";
    slider->SetValue(0.9f);
    p = Draw();
    EXPECT_TRUE(Near(p.At(100, 50), fill, 0.03f));
}

TEST_F(GlRendererTest, ScreenTexturesDrawAtTheirPixelRectangle) {
    GameObject* g = engine->CreateObject("Bar");
    g->transform()->SetLocalPosition({0.5f, 0.5f, 0});
    auto* st = g->AddComponent<ScreenTexture>();
    st->texture = "solid";
    // Half the screen puts the anchor at (80, 50), so the inset covers columns 60 to 100 and rows
    // 45 to 55. The points below lie just within a corner, below the rectangle and left of it.
    st->pixelInset = {-20, -5, 40, 10};
    st->color = kGreen;
    const Picture p = Draw();
    EXPECT_TRUE(Near(p.At(80, 50), kGreen, 0.01f));
    EXPECT_TRUE(Near(p.At(62, 47), kGreen, 0.01f));
    EXPECT_FALSE(Near(p.At(80, 58), kGreen, 0.2f));
    EXPECT_FALSE(Near(p.At(55, 50), kGreen, 0.2f));
}

TEST_F(GlRendererTest, DrawingAFrameAllocatesNothingOnceWarm) {
    Camera0();
    Sun(1);
    // The loop cycles through six MeshKind values and gives every third shape a texture, so the
    // frame mixes different meshes with textured and plain materials.
    for (int i = 0; i < 20; ++i)
        Shape(static_cast<MeshKind>(1 + i % 6), {static_cast<float>(i % 5) - 2, 0, 6.0f + i}, kRed,
              i % 3 ? "" : "quadrants");
    Shape(MeshKind::Quad, {0, 0, 2}, {0, 0, 1, 0.5f});
    AddImage({30, 80}, {40, 10}, kGreen, "solid")->imageType = ImageType::Filled;
    auto* text = Widget({80, 20}, {150, 30})->AddComponent<Text>();
    text->text = "Kill the zombies around the city, all of them.";
    // The first frames may allocate while textures load and buffers grow to the size this scene
    // needs; the measurement starts after that.
    for (int i = 0; i < 5; ++i) Draw();
    size_t allocations = 0;
    for (int i = 0; i < 10; ++i) {
        AllocationCounter counter;
        renderer->Prepare(*engine, kW, kH);
        // The count is read before Submit, so allocations made during the GL calls are left out
        // and Prepare alone is held to zero.
        allocations += counter.count();
        renderer->Submit(target.framebuffer());
    }
    EXPECT_EQ(allocations, 0u);
    // Twenty shapes from the loop and the see-through quad make 21. These two checks rule out a
    // zero that came from preparing an empty frame.
    EXPECT_GE(renderer->stats().instances, 21);
    EXPECT_GT(renderer->stats().quads, 10);
}

}  // namespace
}  // namespace vx
