#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace vx {

// The HUD crosshair's shape and colour, as chosen on the settings page.
class ChangeCrosshair : public Component {
  public:
    std::vector<std::string> crosshairType;
    int crosshairTypeCount = 0;
    int crosshairColorCount = 0;

    // Colour codes of "CrosshairColor": 0 white, 1 red, 2 blue, 3 yellow, 4 green.
    static std::optional<Color> ColorFor(int code);

    void Start() override;
    // Reads the stored shape and colour and applies them to the image on this object.
    void ChangeCrossHairImage();

  private:
    static bool CrosshairChosen();
};

}  // namespace vx
