/*
 * Exercises render components and scene-wide render settings as plain data, without drawing. A
 * test builds an Engine, attaches components or loads a JSON scene from a temporary content
 * folder, then reads the resulting state or the error log. RenderSettings is used through static
 * calls, yet its values live and die with an Engine, so each test that touches it creates the
 * Engine first. Particle counts change as engine.Advance moves time on, which lets them be worked
 * out by hand from rate and lifetime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTexture.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

TEST(RendererTest, MaterialIsCopiedOnFirstAccessAndLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Cursor");
    Renderer* a = engine.CreateObject("A")->AddComponent<Renderer>();
    Renderer* b = engine.CreateObject("B")->AddComponent<Renderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first material() call puts a private copy into this renderer's own slot. That is why a's
    // sharedMaterial() equals the copy afterwards, while b still points at the original.
    auto own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Cursor (Instance)");
    own->color = Color::red();
    own->mainTextureOffset = {0, 0.5f};
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(shared->mainTextureOffset, Vector2(0, 0));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->material(), own);  // one copy, not one per call
    EXPECT_EQ(a->sharedMaterial(), own);

    auto next = std::make_shared<Material>("Blast");
    a->SetMaterial(next);
    // SetMaterial stores the given pointer as it is and the next material() call replaces it with
    // a copy. The name check below shows that the "(Instance)" suffix goes on the copy and not on
    // the source.
    EXPECT_NE(a->material(), next);  // a new assignment is copied again on access
    EXPECT_EQ(next->name, "Blast");

    Renderer* clone = engine.Instantiate(a->gameObject())->GetComponent<Renderer>();
    EXPECT_NE(clone->material(), a->material());  // clones get copies of their own

    Renderer* empty = engine.CreateObject("E")->AddComponent<Renderer>();
    EXPECT_EQ(empty->material(), nullptr);
}

TEST(RendererTest, MaterialsCopiesEverySlot) {
    Engine engine;
    Renderer* r = engine.CreateObject("Board")->AddComponent<Renderer>();
    auto m0 = std::make_shared<Material>("Wood");
    auto m1 = std::make_shared<Material>("Paint");
    r->SetMaterials({m0, m1});
    const auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1]->name, "Paint (Instance)");
    // A second call has to hand back the same pointers; otherwise changes made through an earlier
    // result would be lost on the renderer.
    EXPECT_EQ(r->materials()[1], own[1]);
    EXPECT_EQ(m1->name, "Paint");
}

// The scene mixes full and shortened input: the crate's colour has three numbers and must get
// alpha 1, and the null after it must stay as an empty second slot.
constexpr const char* kRenderScene = R"({"objects": [
  {"name": "World", "components": [{"type": "SceneRenderSettings", "fog": true,
     "fogColor": [0.1, 0.2, 0.3, 1], "skybox": {"name": "Sky1", "mainTexture": "clouds"}}]},
  {"name": "Box", "components": [{"type": "Renderer", "mesh": "cylinder", "sortingOrder": 3,
     "materials": [{"name": "Crate", "color": [1, 0, 0], "mainTextureScale": [2, 2]}, null]}]},
  {"name": "sun", "components": [{"type": "Light", "lightType": "spot", "intensity": 0.5, "range": 4}]},
  {"name": "Bar", "position": [0.5, 0.25, 0], "components": [{"type": "ScreenTexture",
     "texture": "health", "pixelInset": [-50, -10, 100, 20]}]}
]})";

TEST(RenderContentTest, SceneSetsUpSkyFogMaterialsLightsAndScreenTextures) {
    test::TempContent content;
    content.Write("scenes/R.json", kRenderScene);
    Engine engine(content.Config());
    // Fog is off before loading, so the true found afterwards can only come from the scene.
    EXPECT_FALSE(RenderSettings::fog());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/R.json", "R")) << engine.log().Lines().back();

    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), Color(0.1f, 0.2f, 0.3f, 1));
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(RenderSettings::skybox()->mainTexture, "clouds");
    // Loaded settings can still be replaced at run time. The copy is finished before SetSkybox is
    // entered, so reading the old skybox and replacing it in one statement is fine.
    RenderSettings::SetSkybox(Material::Copy(*RenderSettings::skybox()));
    RenderSettings::SetFogColor(Color::black());
    EXPECT_EQ(RenderSettings::fogColor(), Color::black());

    const Renderer* r = engine.Find("Box")->GetComponent<Renderer>();
    EXPECT_EQ(r->mesh, MeshKind::Cylinder);
    EXPECT_EQ(r->sortingOrder, 3);
    ASSERT_EQ(r->sharedMaterials.size(), 2u);
    EXPECT_EQ(r->sharedMaterials[0]->color, Color(1, 0, 0, 1));
    EXPECT_EQ(r->sharedMaterials[0]->mainTextureScale, Vector2(2, 2));
    // The null entry keeps its place, so slot numbers still match the positions in the JSON array.
    EXPECT_EQ(r->sharedMaterials[1], nullptr);

    const Light* sun = engine.Find("sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Spot);
    EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
    EXPECT_FLOAT_EQ(sun->range, 4.0f);

    const ScreenTexture* bar = engine.Find("Bar")->GetComponent<ScreenTexture>();
    // Position (0.5, 0.25) is a fraction of the screen, here 1280 x 800. The inset's -50 and -10
    // move the corner from (640, 200) to (590, 190), and its 100 and 20 are used as the size.
    EXPECT_EQ(bar->ScreenRect(), Rect(590, 190, 100, 20));  // anchor (640, 200) + inset
}

TEST(RenderContentTest, RenderSettingsBelongToTheirRun) {
    {
        // The inner scope ends this engine before the next one starts, so fog or a skybox that
        // outlived its engine would show up in the checks below.
        Engine engine;
        RenderSettings::SetFog(true);
        RenderSettings::SetSkybox(std::make_shared<Material>("Night"));
    }
    Engine engine;
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST(RenderContentTest, BadRenderFieldsAreContentErrors) {
    // The fragment holds the path to the faulty JSON value followed by the reason, so a case fails
    // if the right error is reported for the wrong place.
    struct Case {
        const char* component;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"type": "Renderer", "mesh": "cubes"})",
         "/objects/0/components/0/mesh: expected one of none, cube, sphere"},
        {R"({"type": "Renderer", "materials": [{"colour": [1, 1, 1]}]})",
         "/objects/0/components/0/materials/0/colour: unknown key"},
        {R"({"type": "Renderer", "materials": [{"color": [1, 1]}]})",
         "/objects/0/components/0/materials/0/color: expected a colour"},
        {R"({"type": "Renderer", "materials": {"name": "A"}})",
         "/objects/0/components/0/materials: expected an array"},
        {R"({"type": "SceneRenderSettings", "skybox": 3})",
         "/objects/0/components/0/skybox: expected a material"},
        {R"({"type": "ScreenTexture", "pixelInset": [0, 0, 10]})",
         "/objects/0/components/0/pixelInset: expected a rectangle"},
    };
    for (const Case& c : cases) {
        // A new folder and engine for each case keep a message logged by an earlier case from
        // satisfying this one.
        test::TempContent content;
        content.Write(
            "scenes/S.json",
            std::string(R"({"objects": [{"name": "G", "components": [)") + c.component + "]}]}");
        Engine engine(content.Config());
        EXPECT_FALSE(engine.LoadSceneFile("scenes/S.json", "S")) << c.component;
        EXPECT_TRUE(engine.log().Contains(c.fragment))
            << c.fragment << "\n  got: " << engine.log().Lines().back();
    }
}

TEST(ParticleSystemTest, CountFollowsTheEmissionWindow) {
    Engine engine;
    auto* ps = engine.CreateObject("Fire")->AddComponent<ParticleSystem>();  // plays on awake
    ps->emissionRate = 10;
    ps->startLifetime = 2;
    EXPECT_TRUE(ps->isPlaying());
    engine.Advance(1.0);
    // Ten particles a second for one second give 10. The tolerance of one allows for where an
    // emission falls relative to the step.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    engine.Advance(2.0);
    // Three seconds have passed but a particle lives for two, so those born in the last two
    // seconds remain: 10 * 2 = 20.
    EXPECT_NEAR(ps->particleCount(), 20, 1);  // capped by the lifetime
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    engine.Advance(1.0);
    // Emission ended at second 3 and it is now second 4. Particles born between seconds 2 and 3
    // are still alive, which makes 10.
    EXPECT_NEAR(ps->particleCount(), 10, 1);  // the last second's particles live on
    engine.Advance(1.5);
    // At second 5.5 even the youngest particle, born at second 3, is past its two seconds, so the
    // count is exactly zero.
    EXPECT_EQ(ps->particleCount(), 0);

    ps->loop = false;
    ps->duration = 1;
    ps->Play();
    engine.Advance(2.5);
    EXPECT_TRUE(ps->isPlaying());  // until the last particle is gone
    // Emission lasted from 0 to 1. At 2.5 the particles born before 0.5 are gone, leaving half a
    // second's worth: 5. The last one dies at 3, before the next check at 3.5.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    engine.Advance(1.0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->loop = true;
    ps->Play();
    engine.Advance(1.0);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // The system is looping and was never stopped, so it is the deactivated object alone that ends
    // playback here.
    ps->gameObject()->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace vx
