#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace vx {

class GameObject;

// The scene's handle on the UI selection, which the UISystem keeps (presses select the
// widget they land on and clear the selection when they land elsewhere).
class EventSystem : public Component {
  public:
    Ref<GameObject> firstSelectedGameObject;  // selected when this starts

    // The first enabled event system of the running engine, or nullptr.
    static EventSystem* current();
    GameObject* currentSelectedGameObject() const;
    // nullptr clears the selection.
    void SetSelectedGameObject(GameObject* object);

    void Start() override;
};

}  // namespace vx
