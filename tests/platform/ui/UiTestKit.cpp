/*
 * Builds the scene shared by the UI tests: an engine with one canvas and a probe object. Widgets
 * made here carry bindings that call the probe by component and method name, so a test drives
 * input, steps the engine and reads what was recorded.
 */
#include "UiTestKit.h"

namespace vx {

// Bindings find these methods by string, so the names must match those used in UiTest::Note and in
// scene files.
VX_REFLECT(UiTestProbe) {
    t.Method("Note", &UiTestProbe::Note);
    t.Method("Value", &UiTestProbe::Value);
}

// Members are initialised in declaration order, and the engine must come first because the others
// are taken from it.
UiTest::UiTest(EngineConfig config)
    : engine(std::move(config)),
      input(*engine.system<InputSystem>()),
      ui(*engine.system<UISystem>()),
      canvas(engine.CreateObject("Canvas")),
      probe(engine.CreateObject("Probe")->AddComponent<UiTestProbe>()) {
    canvas->AddComponent<Canvas>();
}

GameObject* UiTest::Rectangle(const std::string& name, Vector2 centre, Vector2 size,
                              GameObject* parent) {
    GameObject* g = engine.CreateObject(name, parent ? parent : canvas);
    auto* r = g->AddComponent<UIRect>();
    // With the anchor at the parent's lower left corner, a nested rectangle's centre is relative
    // to its parent, not to the screen.
    r->anchor = {0, 0};
    r->anchoredPosition = centre;
    r->size = size;
    return g;
}

Image* UiTest::AddImage(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent) {
    return Rectangle(name, centre, size, parent)->AddComponent<Image>();
}

Button* UiTest::AddButton(const std::string& name, Vector2 centre, Vector2 size,
                          GameObject* parent) {
    auto* b = AddImage(name, centre, size, parent)->gameObject()->AddComponent<Button>();
    b->onPointerDown = {Note(name + ".down")};
    b->onPointerUp = {Note(name + ".up")};
    b->onClick = {Note(name + ".click")};
    return b;
}

Binding UiTest::Note(const std::string& what) const {
    return Binding{probe->gameObject(), "UiTestProbe", "Note", Arg(what)};
}

void UiTest::Tap(Vector2 at) {
    input.TouchDown(0, at);
    engine.Step();
    input.TouchUp(0, at);
    engine.Step();
}

}  // namespace vx
