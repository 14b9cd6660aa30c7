/*
 * Checks how a canvas maps its units to screen pixels, and how widgets described in JSON scene
 * files come to life. The scaling tests use the shared UI fixture with a 1920 x 1080 screen and
 * compare widget rectangles with values worked out from the canvas's scale factor. The scene tests
 * write a scene into a temporary directory, point an engine's content directory there and load it,
 * then look at the resulting components, the recorded binding calls or the logged error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiTestKit.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;

// The tolerance is an absolute 0.001 pixel, because the expected edges are float products of the
// scale factor. x and y are the left and bottom edges, with y growing upwards.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_THAT(r.x, FloatNear(x, 1e-3f));
    EXPECT_THAT(r.y, FloatNear(y, 1e-3f));
    EXPECT_THAT(r.width, FloatNear(w, 1e-3f));
    EXPECT_THAT(r.height, FloatNear(h, 1e-3f));
}

class CanvasScalingTest : public UiTest {
  protected:
    CanvasScalingTest() : UiTest(Screen(1920, 1080)) {}
    // Static because the constructor calls it for the base class's argument, before any part of
    // the fixture exists.
    static EngineConfig Screen(int width, int height) {
        EngineConfig c;
        c.settingsOverrides = {{"screenWidth", width}, {"screenHeight", height}};
        return c;
    }
    UIRect* Place(const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size,
                  GameObject* parent = nullptr) {
        auto* r = engine.CreateObject(name, parent ? parent : canvas)->AddComponent<UIRect>();
        r->anchor = anchor;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->size = size;
        return r;
    }
};

TEST_F(CanvasScalingTest, ScaleBlendsWidthAndHeightRatiosAsMatchSays) {
    auto* c = canvas->GetComponent<Canvas>();
    // The ratios are against a 1280 x 800 reference: 1920 / 1280 = 1.5 and 1080 / 800 = 1.35. A
    // match of 0.5 gives their geometric mean, about 1.423, and the tolerance below is tight
    // enough to reject the arithmetic mean, 1.425.
    const struct {
        float match, scale;
    } cases[] = {{0, 1.5f}, {1, 1.35f}, {0.5f, std::sqrt(1.5f * 1.35f)}};
    for (const auto& k : cases) {
        c->matchWidthOrHeight = k.match;
        EXPECT_THAT(c->scaleFactor(), FloatNear(k.scale, 1e-5f)) << "match " << k.match;
        // The canvas's size is in its own units, so it shrinks as the scale grows: 1280 wide at
        // 1.5, about 1422 at 1.35.
        EXPECT_THAT(c->size().x * k.scale, FloatNear(1920, 1e-2f));
    }
    c->scaleWithScreenSize = false;
    c->constantScale = 2;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
}

TEST_F(CanvasScalingTest, WidgetsKeepTheirPlaceOnA1920x1080Screen) {
    const float k = canvas->GetComponent<Canvas>()->scaleFactor();
    const Vector2 half{0.5f, 0.5f};
    ExpectRect(Place("Centre", half, half, {0, 0}, {200, 100})->ScreenRect(), 960 - 100 * k,
               540 - 50 * k, 200 * k, 100 * k);
    // Anchor and pivot are both the lower right corner, so the offset places that corner: the
    // right edge is at 1920 - 20 * k and the left edge 100 units further in.
    UIRect* corner = Place("Corner", {1, 0}, {1, 0}, {-20, 20}, {100, 100});
    ExpectRect(corner->ScreenRect(), 1920 - 120 * k, 20 * k, 100 * k, 100 * k);

    UIRect* panel = Place("Panel", half, half, {0, 0}, {0, 0});
    // Stretched with zero size, the panel fills the canvas, so its child's top-left anchor is the
    // screen's corner.
    panel->stretch = true;
    ExpectRect(
        Place("TopLeft", {0, 1}, {0, 1}, {10, -10}, {50, 50}, panel->gameObject())->ScreenRect(),
        10 * k, 1080 - 60 * k, 50 * k, 50 * k);

    // The transform's local position and scale act on the rectangle, so tweens move widgets.
    UIRect* moved = Place("Moved", half, half, {0, 0}, {200, 100});
    moved->transform()->SetLocalPosition({100, 0, 0});
    // Scaling works about the centre pivot: 200 x 100 units become 100 x 50, which puts the left
    // edge 50 units from the shifted centre.
    moved->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(moved->ScreenRect(), 960 + 100 * k - 50 * k, 540 - 25 * k, 100 * k, 50 * k);

    // Presses land where the widget is drawn.
    corner->gameObject()->AddComponent<Image>();
    auto* b = corner->gameObject()->AddComponent<Button>();
    b->onClick = {Note("corner")};
    Tap(corner->ScreenRect().center());
    Tap({1919, 1});  // inside the canvas's 20-unit margin
    EXPECT_THAT(probe->calls, ElementsAre("corner"));
}

class UiSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests running in parallel processes out of each
        // other's files.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("vx-ui-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "scenes");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before an engine loads it.
        std::ofstream(dir_ / "scenes" / name) << text;
    }
    EngineConfig Config() const {
        EngineConfig c;
        c.contentDir = dir_.string();
        return c;
    }
    std::filesystem::path dir_;
};

TEST_F(UiSceneTest, WidgetsAndTheirBindingsComeFromSceneFiles) {
    Write("hud.json", R"({"objects": [
      {"name": "Probe", "components": [{"type": "UiTestProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Health", "components": [
          {"type": "UIRect", "size": [300, 20], "anchor": [0, 1], "anchoredPosition": [200, -20]},
          {"type": "Image", "sprite": "bar", "imageType": "Filled", "fillMethod": "horizontal",
           "fillAmount": 2, "color": [1, 0, 0, 0.5]}]},
        {"name": "Fire", "components": [
          {"type": "UIRect", "size": [160, 160], "anchor": [1, 0], "anchoredPosition": [-120, 120]},
          {"type": "Image", "raycastTarget": true},
          {"type": "Button", "interactable": true,
           "onPointerDown": [{"target": "/Probe", "component": "UiTestProbe", "method": "Note", "arg": "shoot"}],
           "onPointerUp": [{"target": "/Probe", "component": "UiTestProbe", "method": "Note", "arg": "stop"}]}]}
      ]}]})");
    Engine engine(Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/hud.json", "Hud")) << engine.log().Lines().back();

    auto* bar = engine.Find("/Canvas/Health")->GetComponent<Image>();
    EXPECT_EQ(bar->imageType, ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(bar->fillAmount(), 1) << "clamped when the scene starts";
    EXPECT_FLOAT_EQ(bar->GetAlpha(), 0.5f);

    auto& input = *engine.system<InputSystem>();
    // Fire is centred 120 pixels in from the lower right corner, at (1160, 120). Holding finger 4
    // for three frames must still note "shoot" just once.
    input.TouchDown(4, {1280 - 120, 120});
    engine.Step(3);
    input.TouchUp(4, {1280 - 120, 120});
    engine.Step();
    EXPECT_THAT(engine.Find("/Probe")->GetComponent<UiTestProbe>()->calls,
                ElementsAre("shoot", "stop"));
}

TEST_F(UiSceneTest, AnUnknownValueNameIsReportedWhereItIs) {
    Write("bad.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Ring", "components": [{"type": "Image", "fillMethod": "Radial90"}]}]}]})");
    Engine engine(Config());
    EXPECT_FALSE(engine.LoadSceneFile("scenes/bad.json", "Bad"));
    EXPECT_THAT(engine.log().Lines().back(),
                HasSubstr("/objects/0/children/0/components/0/fillMethod: expected one of "
                          "horizontal, vertical, radial360, got \"Radial90\""));
}

}  // namespace
}  // namespace vx
