/*
 * Shows a button each frame and, when it is pressed, changes the skybox, the button's label and
 * the sun's intensity together.
 */
#include "game/ui/gui.h"

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/DevGui.h"

namespace vx {

namespace {

void SetSun(Engine& engine, float intensity) {
    GameObject* sun = engine.Find("sun");
    if (auto* light = sun ? sun->GetComponent<Light>() : nullptr) light->intensity = intensity;
}

}  // namespace

void gui::Update() {
    if (!DevGui::Button({10, 10, 150, 100}, name)) return;
    // The label doubles as the state, so it must be read before it is rewritten below.
    const bool toNight = name == "DAY";
    const std::shared_ptr<Material>& sky = toNight ? mat : mat1;
    if (sky) RenderSettings::SetSkybox(Material::Copy(*sky));
    name = toNight ? "NIGHT" : "DAY";
    SetSun(engine(), toNight ? kNightSun : 0.0f);
}

VX_REFLECT(gui) {
    t.Field("mat", &gui::mat);
    t.Field("mat1", &gui::mat1);
    t.Field("name", &gui::name);
}

}  // namespace vx
