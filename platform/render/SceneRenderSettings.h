#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace vx {

// A scene's own sky and fog: applied to RenderSettings when its object first becomes active,
// so loading the scene sets them up the way an editor's per-scene lighting would.
class SceneRenderSettings : public Component {
  public:
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    void Awake() override;
};

}  // namespace vx
