#pragma once
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Material;

// A developer button that switches the scene between day and night skies.
class gui : public Component {
  public:
    std::shared_ptr<Material> mat;   // night sky
    std::shared_ptr<Material> mat1;  // day sky
    std::string name = "DAY";

    static constexpr float kNightSun = 0.1f;

    void Update() override;
};

}  // namespace vx
