/*
 * Checks that the crosshair takes its sprite and colour from the saved keys, that the cursor
 * screen shows and saves one choice, and that two small components rotate crosshair parts. The
 * crosshair tests write the keys before building the object and then step once, since
 * ChangeCrosshair applies them as the engine runs. Anything the store does not settle keeps its
 * authored sprite or colour, which is why the helper gives the image values that no choice
 * produces. The rotation tests likewise set up a small hierarchy, step and read the resulting
 * angles.
 */
#include <gtest/gtest.h>

#include "game/menus/SavedKeys.h"
#include "game/weapons/ChangeCrosshair.h"
#include "game/weapons/CrossHairRotation.h"
#include "game/weapons/CursorRotationSegment.h"
#include "game/weapons/CursorSelection.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace vx {
namespace {

// Mid grey matches none of the selectable colours, so an untouched image is easy to tell from a
// coloured one.
const Color kAuthored{0.5f, 0.5f, 0.5f, 1};

// Builds the image with its authored look and fills the first sprites entries of the crosshair
// list. The count must not exceed four, the length of names.
Image* Crosshair(Engine& e, int sprites = 4) {
    GameObject* g = e.CreateObject("Crosshair");
    auto* img = g->AddComponent<Image>();
    img->sprite = "authored";
    img->color = kAuthored;
    auto* cc = g->AddComponent<ChangeCrosshair>();
    const char* names[] = {"cross1", "cross2", "cross3", "cross4"};
    for (int i = 0; i < sprites; ++i) cc->crosshairType.push_back(names[i]);
    return img;
}

// Shape numbers start at 1, so type 4 takes the fourth sprite, while colour numbers start at 0
// with white. Sprite and colour are resolved separately: an unknown value in one does not block
// the other, and the raw numbers still end up in the component's two counts.
TEST(CrosshairTest, ShapeAndColourComeFromTheStore) {
    const struct {
        int type, colour;
        const char* sprite;
        Color color;
    } cases[] = {{1, 0, "cross1", Color::white()},
                 {4, 1, "cross4", Color::red()},
                 {2, 2, "cross2", Color::blue()},
                 {3, 3, "cross3", Color::yellow()},
                 {1, 4, "cross1", Color::green()},
                 // No shape chosen yet, or an unknown one: the sprite stays, the colour applies.
                 {0, 1, "authored", Color::red()},
                 {5, 2, "authored", Color::blue()},
                 // An unknown colour leaves the authored one.
                 {2, 7, "cross2", kAuthored},
                 {3, -1, "cross3", kAuthored}};
    for (const auto& c : cases) {
        Engine e;
        SavedKeys::Set(SavedKeys::CrossHairType, c.type);
        SavedKeys::Set(SavedKeys::CrosshairColor, c.colour);
        Image* img = Crosshair(e);
        e.Step();
        EXPECT_EQ(img->sprite, c.sprite) << c.type << "/" << c.colour;
        EXPECT_EQ(img->color, c.color) << c.type << "/" << c.colour;
        auto* cc = img->gameObject()->GetComponent<ChangeCrosshair>();
        EXPECT_EQ(cc->crosshairTypeCount, c.type);
        EXPECT_EQ(cc->crosshairColorCount, c.colour);
    }
}

TEST(CrosshairTest, WithoutAChosenColourTheLookStaysAsAuthored) {
    Engine e;
    // The colour key stays unset, and that alone keeps the valid shape 2 from being applied. A
    // stored 0 is different: it is a real choice, white.
    SavedKeys::Set(SavedKeys::CrossHairType, 2);  // a shape alone is no choice of look
    Image* img = Crosshair(e);
    e.Step();
    EXPECT_EQ(img->sprite, "authored");
    EXPECT_EQ(img->color, kAuthored);
}

TEST(CrosshairTest, AMissingSpriteIsLoggedAndTheColourStillApplies) {
    Engine e;
    SavedKeys::Set(SavedKeys::CrossHairType, 4);
    SavedKeys::Set(SavedKeys::CrosshairColor, 4);
    // With two sprites in the list, type 4 is a known shape that has no entry.
    Image* img = Crosshair(e, 2);
    e.Step();
    EXPECT_EQ(img->sprite, "authored");
    EXPECT_EQ(img->color, Color::green());
    EXPECT_TRUE(e.log().Contains("no crosshair sprite for type 4"));
}

TEST(CursorSelectionTest, OpeningTheScreenResetsTheChoiceToZero) {
    Engine e;
    // A saved 3 that differs from the default proves the reset: after the first step the key reads
    // 0.
    SavedKeys::Set(SavedKeys::cursorIndx, 3);
    GameObject* screen = e.CreateObject("CursorScreen");
    auto* sel = screen->AddComponent<CursorSelection>();
    std::vector<GameObject*> choices;
    for (int i = 0; i < 5; ++i) {
        choices.push_back(e.CreateObject("Cursor" + std::to_string(i), screen));
        sel->allCursors.emplace_back(choices.back());
    }
    e.Step();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::cursorIndx), 0) << "before any choice is made";
    // One digit per choice in index order, so "00010" means that choice 3 alone is active.
    auto shown = [&] {
        std::string s;
        for (auto* c : choices) s += c->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "10000");

    sel->CheckCursor(3);
    EXPECT_EQ(shown(), "00010");
    EXPECT_EQ(SavedKeys::Get(SavedKeys::cursorIndx), 3);

    // One past the last index and one below the first: both are refused before the display or the
    // saved key changes.
    for (int bad : {5, -1}) {
        sel->CheckCursor(bad);
        EXPECT_EQ(shown(), "00010") << bad;
        EXPECT_EQ(SavedKeys::Get(SavedKeys::cursorIndx), 3) << bad;
    }
    EXPECT_TRUE(e.log().Contains("no cursor choice 5"));
}

TEST(CrosshairPartsTest, UprightPartDropsOnlyTheRoll) {
    Engine e;
    GameObject* rig = e.CreateObject("Rig");
    // The part would inherit all three angles from its parent. The world angles are read, because
    // dropping the roll there means countering the parent's 30 degrees.
    rig->transform()->SetLocalEulerAngles({10, 20, 30});
    GameObject* part = e.CreateObject("Part", rig);
    part->AddComponent<CrossHairRotation>();
    e.Step();
    const Vector3 up = part->transform()->eulerAngles();
    EXPECT_NEAR(up.x, 10, 1e-3);
    EXPECT_NEAR(up.y, 20, 1e-3);
    EXPECT_NEAR(up.z, 0, 1e-3);
}

TEST(CrosshairPartsTest, SegmentFollowsTheCamerasRig) {
    Engine e;
    GameObject* rig = e.CreateObject("Rig");
    GameObject* cam = e.CreateObject("Camera", rig);
    cam->AddComponent<Camera>();
    // The segment is not under the rig, so it can only turn with it through the follower.
    GameObject* segment = e.CreateObject("Segment");
    auto* follow = e.CreateObject("Follower")->AddComponent<CursorRotationSegment>();
    follow->rotateSegment = segment;
    e.Step();
    // The test never assigns cam; the follower has found the scene's camera by the end of the
    // first step.
    EXPECT_EQ(follow->cam.get(), cam->GetComponent<Camera>());
    rig->transform()->SetLocalEulerAngles({5, 30, 0});
    e.Step();
    // Comparing the angle between the rotations avoids relying on one particular set of Euler
    // angles.
    EXPECT_LT(Quaternion::Angle(segment->transform()->localRotation(), Quaternion::Euler(5, 30, 0)),
              1e-3f);
}

}  // namespace
}  // namespace vx
