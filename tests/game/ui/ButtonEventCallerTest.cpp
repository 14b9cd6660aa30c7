/*
 * Checks sprite buttons that are pressed through a camera and colliders instead of the UI. A touch
 * becomes a screen point, the collider under it gives the button, and the button's ClaimButton
 * names an operation that is sent to another object or to the caller's own. The press also changes
 * the button's look until the release, and the probe counts the calls that arrive.
 */
#include <gtest/gtest.h>

#include "game/ui/ButtonEventCaller.h"
#include "game/ui/ClaimButton.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/ui/UiFixture.h"

namespace vx {

// Receives the operations the sprite buttons name.
class ClaimProbe : public Component {
  public:
    int claims = 0;
    void ClaimGift() { ++claims; }
};

// Buttons name their operation as a string, so the probe's method has to be registered under that
// name to be found.
VX_REFLECT(ClaimProbe) {
    t.Method("ClaimGift", &ClaimProbe::ClaimGift);
}

namespace testing {
namespace {

// A camera looking down +z at sprite buttons on the z = 0 plane; the screen centre is (0, 0).
class ButtonEventCallerTest : public UiFixture {
  protected:
    void SetUp() override {
        GameObject* cam = Make("Main Camera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        caller = Make("GiftPage")->AddComponent<ButtonEventCaller>();
        caller->cam = cam->AddComponent<Camera>();
        // Sits on the caller's own object, which receives the operation when a button names no
        // other receiver.
        own = caller->gameObject()->AddComponent<ClaimProbe>();
    }
    // The sprite flag decides the feedback, a tint with one and growth without. The collider is 2
    // wide, so a button at 0 covers -1 to 1 and doesn't overlap one at 4.
    GameObject* Button(const std::string& name, float x, bool sprite, bool claim = true) {
        GameObject* g = Make(name);
        g->transform()->SetLocalPosition({x, 0, 0});
        g->AddComponent<BoxCollider>()->SetSize({2, 2, 0.2f});
        if (sprite) g->AddComponent<SpriteRenderer>();
        if (claim) g->AddComponent<ClaimButton>()->MethodToCall = "ClaimGift";
        return g;
    }
    // Screen pixel of world x on the z = 0 plane.
    Vector2 At(float x) const {
        const Vector3 p = caller->cam->WorldToScreenPoint({x, 0, 0});
        return {p.x, p.y};
    }
    void Down(float x) {
        input()->TouchDown(0, At(x));
        engine.Step();
    }
    void Up() {
        // The release lands at x = 0 wherever the press was, so it has to end the press without
        // being over the same button.
        input()->TouchUp(0, At(0));
        engine.Step();
    }
    InputSystem* input() { return engine.system<InputSystem>(); }

    ButtonEventCaller* caller = nullptr;
    ClaimProbe* own = nullptr;
};

TEST_F(ButtonEventCallerTest, ASpriteButtonIsTintedWhileHeldAndCallsItsOperation) {
    GameObject* b = Button("Claim", 0, true);
    engine.Step();
    Down(0);
    auto* sprite = b->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->color, (Color{1, 1, 0.5f, 0.5f}));
    EXPECT_TRUE(caller->buttonState);
    EXPECT_EQ(caller->currentButton.get(), b);
    EXPECT_EQ(own->claims, 1) << "sent to the caller's own object";
    // Holding the touch must not repeat the operation.
    engine.Step(5);
    EXPECT_EQ(own->claims, 1) << "once per press";
    Up();
    EXPECT_EQ(sprite->color, Color::white());
    EXPECT_FALSE(caller->buttonState);
    EXPECT_EQ(caller->currentButton.get(), nullptr);
}

TEST_F(ButtonEventCallerTest, AButtonWithoutASpriteGrowsByATenthAndReturnsToItsScale) {
    GameObject* b = Button("Claim", 0, false);
    // Uneven scales tell adding from multiplying: 0.1 is added on each axis, so 1.5 becomes 1.6
    // and 2 becomes 2.1.
    b->transform()->SetLocalScale({1.5f, 2, 1});
    engine.Step();
    Down(0);
    EXPECT_EQ(b->transform()->localScale(), (Vector3{1.6f, 2.1f, 1.1f}));
    EXPECT_EQ(caller->clickScale, (Vector3{1.6f, 2.1f, 1.1f}));
    Up();
    EXPECT_EQ(b->transform()->localScale(), (Vector3{1.5f, 2, 1}));
}

TEST_F(ButtonEventCallerTest, TheOperationGoesToTheNamedReceiverWhenThereIsOne) {
    GameObject* b = Button("Claim", 0, true);
    GameObject* other = Make("Rewards");
    auto* probe = other->AddComponent<ClaimProbe>();
    b->GetComponent<ClaimButton>()->messageToOther = other;
    engine.Step();
    Down(0);
    // A named receiver replaces the caller's own object; the operation is not sent to both.
    EXPECT_EQ(probe->claims, 1);
    EXPECT_EQ(own->claims, 0);
}

TEST_F(ButtonEventCallerTest, ObjectsWithoutAClaimButtonAndMissingReceiversAreIgnored) {
    Button("Plain", 0, true, /*claim=*/false);
    GameObject* lost = Button("Lost", 4, true);
    lost->GetComponent<ClaimButton>()->MethodToCall = "NoSuchOperation";
    engine.Step();
    // Taken after the first frame, so only lines logged by the presses would change the count.
    const size_t logBefore = engine.log().Lines().size();
    Down(0);
    EXPECT_FALSE(caller->buttonState) << "a collider without ClaimButton is not a button";
    Up();
    Down(4);
    // The press counts even though nothing answers to the named operation.
    EXPECT_TRUE(caller->buttonState);
    EXPECT_EQ(engine.log().Lines().size(), logBefore) << "no receiver needed, nothing logged";
    Up();
    Down(10);  // nothing there
    EXPECT_FALSE(caller->buttonState);
}

TEST_F(ButtonEventCallerTest, APressWhileAnotherIsHeldPressesNothing) {
    GameObject* b = Button("B", 0, false);
    engine.Step();
    caller->buttonState = true;  // a press whose release never came
    Down(0);
    EXPECT_EQ(caller->currentButton.get(), nullptr);
    EXPECT_EQ(b->transform()->localScale(), Vector3::one());
    EXPECT_EQ(own->claims, 0);
    // The release has to clear the flag although no current button was recorded.
    Up();
    Down(0);
    EXPECT_EQ(own->claims, 1) << "the release clears the hold";
}

}  // namespace
}  // namespace testing
}  // namespace vx
