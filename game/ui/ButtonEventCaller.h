#pragma once
#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace vx {

class Camera;

// Touch handling for buttons drawn as sprites in the world: the touched button is tinted (or,
// without a sprite, grows a little) while held, and its ClaimButton's operation is called on
// the press.
class ButtonEventCaller : public Component {
  public:
    Vector3 defaultScale = Vector3::one();
    Vector3 clickScale = Vector3::one();
    Color defaultColor = Color::white();
    Color clickColor{1, 1, 0.5f, 0.5f};
    Ref<Camera> cam;
    Ref<GameObject> currentButton;
    bool buttonState = false;

    static constexpr float kGrowth = 0.1f;

    void Start() override;
    void Update() override;

  private:
    void Release();
    void Press(GameObject* button);
    GameObject* Touched() const;
};

}  // namespace vx
