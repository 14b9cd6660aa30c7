#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace vx {

// Records what widget bindings call on it.
class UiTestProbe : public Component {
  public:
    std::vector<std::string> calls;
    std::vector<float> values;
    void Note(std::string what) { calls.push_back(std::move(what)); }
    void Value(float v) { values.push_back(v); }
};

// A 1280 x 800 screen with one canvas, so canvas units are pixels; (640, 400) is the centre.
class UiTest : public ::testing::Test {
  protected:
    explicit UiTest(EngineConfig config = {});

    // A rectangle centred at `centre` (screen pixels) under `parent` (the canvas by default).
    GameObject* Rectangle(const std::string& name, Vector2 centre, Vector2 size,
                          GameObject* parent = nullptr);
    Image* AddImage(const std::string& name, Vector2 centre, Vector2 size,
                    GameObject* parent = nullptr);
    // An image with a button whose down, up and click note "<name>.down" and so on.
    Button* AddButton(const std::string& name, Vector2 centre, Vector2 size,
                      GameObject* parent = nullptr);
    Binding Note(const std::string& what) const;
    // Finger 0 down at `at`, a frame, up at `at`, a frame.
    void Tap(Vector2 at);

    Engine engine;
    InputSystem& input;
    UISystem& ui;
    GameObject* canvas;
    UiTestProbe* probe;
};

}  // namespace vx
