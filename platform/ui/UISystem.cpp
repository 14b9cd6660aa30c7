/*
 * Turns touches, the left mouse button and script calls into widget callbacks, and steps running
 * fades. A pointer press is resolved by Raycast and the widget found is remembered under the
 * pointer id, so later moves and the release go to it wherever the pointer is. Script presses keep
 * their own list, but both kinds count in the widget's holds_ and share one selection.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIRect.h"

namespace vx {

void UISystem::Presses() {
    // The list covers one frame, so it is emptied even when there is no input system.
    devButtons_.clear();
    auto* in = engine_->system<InputSystem>();
    if (!in) return;
    for (const Touch& t : in->touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    // A finger driving the mouse has been routed as a touch already.
    if (in->mouseFromTouch()) return;
    const Vector2 m = in->mousePosition();
    // Down, move and up are handled in this order, so a press and release reported in the same
    // frame still make a click.
    if (in->GetMouseButtonDown(0)) PointerDown(-1, m);
    if (in->GetMouseButton(0) && (in->mouseDelta().x != 0 || in->mouseDelta().y != 0))
        PointerMove(-1, m);
    if (in->GetMouseButtonUp(0)) PointerUp(-1, m);
}

void UISystem::Tweens(float deltaTime) {
    const float real = engine_->unscaledDeltaTime();
    // A fade that ends in the loop below stays listed until this sweep in the next frame. If it is
    // restarted before then, AddFade finds the entry and keeps it.
    std::erase_if(fading_, [](const Ref<Graphic>& g) { return !g || !g->isFading(); });
    const std::vector<Ref<Graphic>> now = fading_;
    for (const auto& g : now)
        if (g) g->AdvanceFade(deltaTime, real);
}

void UISystem::AddFade(Graphic* graphic) {
    // A graphic whose fade was replaced is already listed; a second entry would advance it twice a
    // frame.
    for (const auto& g : fading_)
        if (g.get() == graphic) return;
    fading_.emplace_back(graphic);
}

// ---------------------------------------------------------------- hit testing

std::vector<Graphic*> UISystem::GraphicsInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine_->FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    // A stable sort keeps canvases of equal sortingOrder in the order they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> out;
    // The lambda takes itself as a parameter in order to recurse. A parent is added before its
    // children, so children end up in front.
    auto walk = [&out](auto& self, const GameObject* g) -> void {
        if (!g->activeInHierarchy()) return;
        for (Graphic* gr : g->GetComponents<Graphic>())
            if (gr->enabled()) out.push_back(gr);
        for (const GameObject* c : g->children()) self(self, c);
    };
    for (const Canvas* c : roots) walk(walk, c->gameObject());
    return out;
}

Selectable* UISystem::HandlerOf(GameObject* object) const {
    // The nearest enabled selectable wins even if it is not interactable. Callers test that
    // themselves, so a press on a refusing button is not passed to a selectable further up.
    for (GameObject* g = object; g; g = g->parent())
        for (Selectable* s : g->GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

UISystem::Hit UISystem::Raycast(Vector2 p) const {
    const auto graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const UIRect* r = g->rectTransform();
        if (!r || !r->ContainsScreenPoint(p)) continue;
        Selectable* h = HandlerOf(g->gameObject());
        // Skips only this graphic and goes on to those behind. A graphic with no handler does not
        // come through here: it is returned and blocks the press.
        if (h && !h->IsInteractable()) continue;
        return {g, h};
    }
    return {};
}

// ---------------------------------------------------------------- pointers

void UISystem::PointerDown(int pointerId, Vector2 p) {
    const Hit hit = Raycast(p);
    Selectable* h = hit.handler;
    // Pressing the object that is already selected keeps the selection, so a focused InputField
    // does not end its edit when clicked again.
    if (selected_ && (!h || h->gameObject() != selected_.get())) SetSelected(nullptr);
    // Stored even when null: the pointer is then known to hold nothing, and dragging it onto a
    // widget later does not press that widget.
    pointers_[pointerId] = h;
    if (!h) return;
    ++h->holds_;
    SetSelected(h->gameObject());
    h->OnPointerDown({pointerId, p, true});
}

void UISystem::PointerMove(int pointerId, Vector2 p) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second) return;
    if (it->second->IsInteractable()) it->second->OnPointerDrag({pointerId, p, true});
}

void UISystem::PointerUp(int pointerId, Vector2 p, bool canceled) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Copied out because the map entry is erased before any callback runs.
    const Ref<Selectable> h = it->second;
    pointers_.erase(it);
    if (!h) return;
    if (h->holds_ > 0) --h->holds_;
    const PointerEvent e{pointerId, p, true};
    // Sent even if the widget stopped being interactable while held, so that it can end its
    // pressed state.
    if (h->isActiveAndEnabled()) h->OnPointerUp(e);
    // Tested again since OnPointerUp may have destroyed the widget.
    if (canceled || !h) return;
    // Raycast passes over widgets that are not interactable, so a match also proves this one still
    // is.
    if (Raycast(p).handler == h.get()) h->OnPointerClick(e);
}

// ---------------------------------------------------------------- by object

bool UISystem::Refuse(GameObject* object, const std::string& action, const std::string& why) const {
    engine_->log().Write("UI: " + action + " " + (object ? object->Path() : "(none)") +
                         " refused: " + why);
    return false;
}

bool UISystem::Press(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return Refuse(object, "press", "not active");
    Selectable* h = HandlerOf(object);
    if (!h) return Refuse(object, "press", "no widget that takes presses");
    if (!h->IsInteractable()) return Refuse(object, "press", "not interactable");
    // A repeated press succeeds without a second hold or pointer-down, so one Release is enough to
    // end it.
    for (const auto& held : scriptHeld_)
        if (held.get() == h) return true;
    scriptHeld_.emplace_back(h);
    ++h->holds_;
    SetSelected(h->gameObject());
    // The default event has hasPosition false; a Slider, for one, then keeps its value.
    h->OnPointerDown({});
    return true;
}

bool UISystem::Release(GameObject* object) {
    Selectable* h = object ? HandlerOf(object) : nullptr;
    // A null h matches no entry, so an object without a selectable is refused as not pressed.
    auto it = std::find_if(scriptHeld_.begin(), scriptHeld_.end(),
                           [h](const Ref<Selectable>& s) { return h && s.get() == h; });
    if (it == scriptHeld_.end()) return Refuse(object, "release", "not pressed");
    scriptHeld_.erase(it);
    if (h->holds_ > 0) --h->holds_;
    if (h->isActiveAndEnabled()) h->OnPointerUp({});
    if (h->IsInteractable()) h->OnPointerClick({});
    return true;
}

bool UISystem::Click(GameObject* object) {
    // A refused press stops here, so only one refusal is logged.
    return Press(object) && Release(object);
}

void UISystem::SetSelected(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Stored before the callbacks, so a handler that asks for the selection sees the new object,
    // and selecting that object again returns at once.
    selected_ = object;
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
    // An OnDeselect handler may have moved the selection elsewhere; OnSelect must then not reach
    // an object that is no longer selected.
    if (object && selected_.get() == object)
        for (Selectable* s : object->GetComponents<Selectable>()) s->OnSelect();
}

}  // namespace vx
