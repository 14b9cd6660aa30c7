#pragma once
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace vx {

// The run's sky and fog. Values persist across scene loads; a scene that wants its own puts a
// SceneRenderSettings on one of its objects. The static calls reach the current run's instance
// and read defaults (no sky, no fog) without one.
class RenderSettings : public EngineSystem {
  public:
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> m);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogDensity();
    static void SetFogDensity(float d);
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);

  private:
    static RenderSettings* Instance();

    std::shared_ptr<Material> skybox_;
    bool fog_ = false;
    Color fogColor_{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity_ = 0.01f;
    Color ambientLight_{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace vx
