/*
 * Guards the template files that the game and the other tests instantiate, so that an edit to one
 * which drops a needed component, tag or child fails here first. A table pairs each file with its
 * tag and a check run on a fresh copy, and a separate test ties the grenade's name to the constant
 * used in code.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/weapons/Hit_Board.h"
#include "game/weapons/Hit_Body.h"
#include "game/weapons/Hit_Head.h"
#include "game/weapons/Hit_Object.h"
#include "game/weapons/Hit_Rdx.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/weapons/ShotFixture.h"

namespace vx::testing {
namespace {

class ShotTemplatesTest : public ShotFixture {};

// What the rest of the game relies on in each template: its tag and the part that acts.
TEST_F(ShotTemplatesTest, EachTemplateCarriesWhatItsUsersRelyOn) {
    struct Case {
        const char* file;
        const char* tag;
        std::function<bool(GameObject*)> check;
    } cases[] = {
        {"templates/QX_Bullet.json", "Bullet",
         [](GameObject* g) {
             // The bullet must have no collider, whereas the grenade needs a sphere that is a
             // trigger.
             return g->GetComponent<QX_Bullet>() && !g->GetComponent<Collider>();
         }},
        {"templates/QX_Granade.json", "Bullet",
         [](GameObject* g) {
             auto* s = g->GetComponent<SphereCollider>();
             return g->GetComponent<QX_Bullet>() && s && s->isTrigger();
         }},
        {"templates/BulletCase.json", "Untagged",
         [](GameObject* g) { return g->GetComponent<Rigidbody>() != nullptr; }},
        {"templates/BulletImpact.json", "Untagged",
         [](GameObject* g) { return g->GetComponent<ParticleSystem>() != nullptr; }},
        {"templates/BloodHit.json", "Untagged",
         [](GameObject* g) { return g->GetComponent<ParticleSystem>() != nullptr; }},
        {"templates/GranadeBlast.json", "Untagged",
         [](GameObject* g) { return g->GetComponent<ParticleSystem>() != nullptr; }},
        {"templates/HeadSkull.json", "Untagged",
         [](GameObject* g) { return g->GetComponent<ParticleSystem>() != nullptr; }},
        {"templates/ZombieBody.json", "Enemy",
         [](GameObject* g) {
             // The head must point back to this very copy, not to the template it came from;
             // otherwise a head shot would act on the wrong object. The child is tested for null
             // before its tag and zone are read.
             Transform* head = g->transform()->Find("Head");
             return g->GetComponent<Hit_Body>() && g->GetComponent<DamageManager>() &&
                    g->GetComponent<Collider>() && head && head->gameObject()->tag == "Head" &&
                    head->gameObject()->GetComponent<Hit_Head>()->RootObject.get() == g &&
                    g->GetComponent<DamageManager>()->healthBar;
         }},
        {"templates/ZombieDeadBody.json", "Untagged",
         [](GameObject* g) {
             return g->transform()->Find("Body") && g->transform()->Find("Head");
         }},
        {"templates/ExplosiveBox.json", "rdxBox",
         [](GameObject* g) {
             auto* z = g->GetComponent<Hit_Rdx>();
             // Three follow-up particles are required because the follow-up blast test counts up
             // to 3.
             return z && z->multiBlastParticles.size() == 3 && g->GetComponent<BoxCollider>() &&
                    g->GetComponent<Rigidbody>();
         }},
        {"templates/ExplosiveBarrel.json", "blastObject",
         [](GameObject* g) {
             return g->GetComponent<Hit_Object>() && g->GetComponent<Rigidbody>();
         }},
        {"templates/Board.json", "Untagged",
         [](GameObject* g) { return g->GetComponent<Hit_Board>() && g->GetComponent<Collider>(); }},
    };
    for (const Case& c : cases) {
        GameObject* copy = FromTemplate(c.file, {});
        // Stops the test on a missing template, since the lines below dereference the copy.
        ASSERT_NE(copy, nullptr) << c.file;
        EXPECT_EQ(copy->tag, c.tag) << c.file;
        EXPECT_TRUE(c.check(copy)) << c.file;
    }
    // Loading and copying must not log anything. The first line is fetched only when the check
    // fails, so front() is not called on an empty list.
    EXPECT_TRUE(engine.log().Lines().empty()) << engine.log().Lines().front();
}

TEST_F(ShotTemplatesTest, GrenadeCopiesBearTheNameTheShotTestsFor) {
    QX_Bullet* grenade = Fire({}, Vector3::forward(), "templates/QX_Granade.json");
    // Copies are recognised by name, so renaming the template means changing the constant along
    // with it.
    EXPECT_EQ(grenade->gameObject()->name, QX_Bullet::kGrenadeCopyName);
}

}  // namespace
}  // namespace vx::testing
