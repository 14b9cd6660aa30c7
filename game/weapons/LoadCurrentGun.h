#pragma once
#include "platform/core/Core.h"

namespace vx {

class Text;

// The label of one gun tile on the gun-selection screen: "BUY", "Equip" or "Equiped", from the
// stored unlock and equip state of its gun.
class LoadCurrentGun : public Component {
  public:
    Ref<GameObject> fbshare;
    Ref<GameObject> dummy;
    Ref<GameObject> currentGun;
    int gunIndx = 0;
    Ref<GameObject> lockImg;
    Ref<Text> equipText;

    void Update() override;
};

}  // namespace vx
