/*
 * Gives widgets their shared behaviour: a disabled one gives up the selection, and binding lists
 * are called from a copy.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Core.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace vx {

VX_REFLECT(Selectable) {
    t.Field("interactable", &Selectable::interactable);
}

UIRect* Selectable::rectTransform() const {
    return GetComponent<UIRect>();
}

void Selectable::OnDisable() {
    // SetSelected calls OnDeselect on this object's selectables, so derived cleanup there runs
    // during the disable.
    if (auto* ui = engine().system<UISystem>(); ui && ui->selected() == gameObject())
        ui->SetSelected(nullptr);
}

void Selectable::Fire(const std::vector<Binding>& bindings) {
    // A copy: a handler may rewire the list it was called from.
    const std::vector<Binding> list = bindings;
    for (const auto& b : list) b.Invoke();
}

void Selectable::Fire(const std::vector<Binding>& bindings, const Arg& value) {
    std::vector<Binding> list = bindings;
    // Only the copy's arguments are overwritten; the configured ones stay.
    for (auto& b : list) {
        b.arg = value;
        b.Invoke();
    }
}

}  // namespace vx
