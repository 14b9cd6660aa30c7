#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/input/InputFeed.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace vx {

class TouchZone;

// The frame's touches, mouse and keys. Everything that produces input (tests, the scenario
// runner, the autopilot, input scripts, the desktop build) feeds the queue; the queue is applied
// at the start of the next frame, so every handler of a frame sees the same state.
//
// A change that would hide another change of the same frame waits for the next frame: a touch
// that went down is seen as Began for one frame before it can move or end, and a key or button
// that went down is held at least one frame before its release is seen. Moves and releases of
// a finger that is not down are ignored; a second down of a held finger is a move.
//
// With simulateMouseWithTouches (on by default, as on phones) the first finger also drives the
// mouse: position, button 0 and the "Mouse X"/"Mouse Y" axes. Feed touches or the mouse, not both.
class InputSystem : public EngineSystem {
  public:
    static constexpr int kMouseButtons = 3;
    // Mouse axes read pixels of motion times this, the usual engine sensitivity.
    static constexpr float kMouseAxisScale = 0.1f;

    void Input() override;

    // ---- feeding; positions are screen pixels, origin bottom-left
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down);
    void Key(KeyCode key, bool down);
    void Text(const std::string& characters);
    size_t pendingCount() const { return queue_.size(); }

    // ---- scripts: replayed from the next frame on, replacing any script playing
    void Play(std::shared_ptr<InputFeed> script);
    void StopScript() { script_.reset(); }
    const InputFeed* script() const { return script_.get(); }

    // ---- this frame's state
    // Touches as reported: while multi-touch is off, only the first finger down.
    const std::vector<Touch>& touches() const { return reported_; }
    const std::vector<Touch>& allTouches() const { return touches_; }
    Vector2 mousePosition() const { return mousePos_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // True while button 0 is driven by a finger (and on the frame it lifts).
    bool mouseFromTouch() const { return mouseFromTouch_; }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Characters typed this frame; Backspace adds '\b' and Return adds '\n'.
    const std::string& inputString() const { return inputString_; }
    // "Mouse X", "Mouse Y" (mouse pixels x kMouseAxisScale), "Horizontal", "Vertical" (arrow
    // and WASD keys, -1..1). Any other name reads 0 and is logged once.
    float GetAxis(const std::string& name) const;
    // Screen points of the presses that began this frame: new touches, and the left mouse
    // button going down when no finger drives it.
    std::vector<Vector2> PressesThisFrame() const;

    bool multiTouchEnabled = true;
    bool simulateMouseWithTouches = true;

    // The pixel space of touches and the mouse: the "screenWidth" x "screenHeight" settings,
    // 1280 x 800 when unset or not positive.
    static Vector2 ScreenSize(Engine& engine);

    // The whole state as JSON, for journals and for comparing runs.
    nlohmann::json StateJson() const;

    // Touch zones follow the fingers right after the state is applied, before any Update.
    void AddZone(TouchZone* zone);
    void RemoveZone(TouchZone* zone);

  private:
    struct Pending {
        enum class Kind {
            TouchDown,
            TouchMove,
            TouchUp,
            TouchCancel,
            MouseMove,
            Button,
            Key,
            Text
        };
        Kind kind;
        int id = 0;
        Vector2 pos;
        bool down = false;
        std::string text;
    };
    struct Edge {
        bool held = false, down = false, up = false;
        bool changed() const { return down || up; }
    };

    // False when the event has to wait for the next frame.
    bool Apply(const Pending& e);
    bool ApplyEdge(Edge& edge, bool down);
    Touch* FindTouch(int fingerId);
    void SimulateMouse();
    void Report();

    std::vector<Pending> queue_;
    std::vector<int64_t> waiting_;  // targets with an event held back this frame
    std::vector<Touch> touches_, reported_;
    int soloFinger_ = -1;  // the one finger reported while multi-touch is off
    Vector2 mousePos_, mouseDelta_;
    std::array<Edge, kMouseButtons> buttons_{};
    std::array<Edge, kKeyCodeCount> keys_{};
    int mouseFinger_ = -1;
    bool mouseFromTouch_ = false;
    std::string inputString_;
    std::shared_ptr<InputFeed> script_;
    std::vector<Ref<TouchZone>> zones_;
    mutable std::set<std::string> unknownAxes_;
};

}  // namespace vx
