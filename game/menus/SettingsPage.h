#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Image;

// The crosshair choice of the settings page: shape buttons and colour buttons, each pressed
// button shrunk a little, a preview of the shape and of the colour, both stored for the aiming
// ("CrossHairType", "CrosshairColor").
class SettingsPage : public Component {
  public:
    static inline bool isCrosshairSelected = false;

    std::vector<Ref<Image>> crosshairType, crosshairColor;
    std::vector<std::string> crosshairTypeSprite;
    Ref<Image> crosshair, crosshaircolor;

    void CrosshairTypeBtnClicked(int Count);
    void CrosshairColorBtnClicked(int count);
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();

    static constexpr int kShapes = 4;
    static constexpr int kLastColor = 4;
    static constexpr float kPressedScale = 0.9f;

  private:
    static void Press(const std::vector<Ref<Image>>& buttons, int pressed);
};

}  // namespace vx
