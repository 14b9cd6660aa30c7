#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Text;

// Its own namespace, as the engine's application settings hold the name vx::Settings.
namespace menus {

// The aiming-sensitivity slider of the settings page: a knob over seven positions, stored as
// "sensitivity" (what the aiming reads) and "playerIndx" (the knob's position).
class Settings : public Component {
  public:
    Ref<Text> totalMoneyTxt;
    Ref<GameObject> dot;
    std::vector<float> dotPos;
    int indx = 0;

    void Start() override;
    void SwitchSensitivity();
    void SensisitivityPlus();
    void SensisitivityMinus();

    // The sensitivity stored for a knob position, 0 to 7; position 0 is the unset value 3.
    static float SensitivityAt(int position);
    static constexpr int kLastPosition = 7;
    static constexpr int kFirstOpenPosition = 4;

  private:
    // The last position the knob can take: the scene's, within the table.
    int LastPosition() const;
    void MoveKnob();
};

}  // namespace menus
}  // namespace vx
