/*
 * Lowers a carrier with a kinematic piece under it into a trigger slab and watches the piece's
 * parent. Contact with a slab tagged as ground must detach the piece at its current world
 * position; a slab with another tag must leave it attached.
 */
#include <gtest/gtest.h>

#include "game/ui/GroundCheck.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class GroundCheckTest : public UiFixture {
  protected:
    // A piece carried by `carrier`, and a trigger slab at y = 0 with the given tag.
    void SetUp() override {
        carrier = Make("Helicopter");
        carrier->transform()->SetLocalPosition({0, 5, 0});
        piece = Make("Crate", carrier);
        piece->AddComponent<BoxCollider>();
        piece->AddComponent<Rigidbody>()->isKinematic = true;
        piece->AddComponent<GroundCheck>();
    }
    GameObject* Slab(const std::string& tag, float y) {
        GameObject* g = Make("Slab");
        g->tag = tag;
        g->transform()->SetLocalPosition({0, y, 0});
        auto* box = g->AddComponent<BoxCollider>();
        // One unit high and centred on y, so a slab at 0 reaches from -0.5 to 0.5.
        box->SetSize({20, 1, 20});
        box->SetIsTrigger(true);
        return g;
    }
    void LowerCarrierTo(float y) {
        carrier->transform()->SetLocalPosition({0, y, 0});
        // Contacts are found while the engine steps, so the move alone would change nothing.
        StepSeconds(0.05);
    }
    GameObject* carrier = nullptr;
    GameObject* piece = nullptr;
};

TEST_F(GroundCheckTest, LandingOnTheGroundLeavesThePieceWhereItLanded) {
    Slab("GroundCollider", 0);
    LowerCarrierTo(3);
    EXPECT_EQ(piece->transform()->parent(), carrier->transform());
    LowerCarrierTo(0.5f);
    EXPECT_EQ(piece->transform()->parent(), nullptr);
    EXPECT_EQ(piece->transform()->position(), (Vector3{0, 0.5f, 0}));
    // A piece still tied to the carrier would follow it down to -3; this one must stay at 0.5.
    LowerCarrierTo(-3);
    EXPECT_EQ(piece->transform()->position(), (Vector3{0, 0.5f, 0}));
}

TEST_F(GroundCheckTest, OtherTriggersAreNotTheGround) {
    Slab("Untagged", 0);
    LowerCarrierTo(0.5f);
    EXPECT_EQ(piece->transform()->parent(), carrier->transform());
}

}  // namespace
}  // namespace vx::testing
