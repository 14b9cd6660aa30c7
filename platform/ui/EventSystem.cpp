/*
 * Gives a scene component access to the selection that the UISystem owns. Reads and writes pass
 * straight through, so the only state kept here is the object to select at start. Without a
 * UISystem, reads give nullptr and writes do nothing.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Core.h"
#include "platform/ui/UISystem.h"

namespace vx {

VX_REFLECT(EventSystem) {
    t.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
}

EventSystem* EventSystem::current() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    for (EventSystem* s : e->FindObjectsOfType<EventSystem>())
        if (s->enabled()) return s;
    return nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    auto* ui = engine().system<UISystem>();
    return ui ? ui->selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (auto* ui = engine().system<UISystem>()) ui->SetSelected(object);
}

void EventSystem::Start() {
    if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.get());
}

}  // namespace vx
