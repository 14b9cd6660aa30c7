/*
 * Exposes a scene's sky, fog and ambient values as fields and copies them into the run-wide
 * RenderSettings on Awake.
 */
#include "platform/render/SceneRenderSettings.h"

#include "platform/core/Core.h"
#include "platform/render/RenderSettings.h"

namespace vx {

VX_REFLECT(SceneRenderSettings) {
    t.Field("skybox", &SceneRenderSettings::skybox);
    t.Field("fog", &SceneRenderSettings::fog);
    t.Field("fogColor", &SceneRenderSettings::fogColor);
    t.Field("fogDensity", &SceneRenderSettings::fogDensity);
    t.Field("ambientLight", &SceneRenderSettings::ambientLight);
}

void SceneRenderSettings::Awake() {
    // Values left at their defaults are written too, replacing what an earlier scene set.
    RenderSettings::SetSkybox(skybox);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetAmbientLight(ambientLight);
}

}  // namespace vx
