/*
 * Turns raw device events into input state that holds still for a frame. The feeding calls only
 * queue; Input() clears the last frame's edges, lets a script queue its events, applies the queue,
 * simulates the mouse from touches, picks the touches to report and updates the touch zones, in
 * that order. An event that would hide an edge made this frame goes back to the queue for the next
 * one. touches_ holds every tracked finger, while reported_ is the selection that zones, presses
 * and the JSON state use.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/input/TouchZone.h"

namespace vx {

namespace {

// These phases must stay visible for a whole frame, so a later event for the same finger has to
// wait.
bool Fresh(const Touch& t) {
    return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended ||
           t.phase == TouchPhase::Canceled;
}

nlohmann::json Point(Vector2 v) {
    return nlohmann::json::array({v.x, v.y});
}

}  // namespace

// ---------------------------------------------------------------- feeding

void InputSystem::TouchDown(int fingerId, Vector2 position) {
    queue_.push_back({Pending::Kind::TouchDown, fingerId, position, true, {}});
}
void InputSystem::TouchMove(int fingerId, Vector2 position) {
    queue_.push_back({Pending::Kind::TouchMove, fingerId, position, false, {}});
}
void InputSystem::TouchUp(int fingerId, Vector2 position) {
    queue_.push_back({Pending::Kind::TouchUp, fingerId, position, false, {}});
}
void InputSystem::TouchCancel(int fingerId) {
    queue_.push_back({Pending::Kind::TouchCancel, fingerId, {}, false, {}});
}
void InputSystem::MouseMove(Vector2 position) {
    queue_.push_back({Pending::Kind::MouseMove, 0, position, false, {}});
}
void InputSystem::MouseButton(int button, bool down) {
    // Checked before queueing because Apply() uses the id as an index into buttons_ without a
    // further check.
    if (button < 0 || button >= kMouseButtons) {
        if (engine_)
            engine_->log().Write("Input: mouse button " + std::to_string(button) +
                                 " is not 0..2; ignored");
        return;
    }
    queue_.push_back({Pending::Kind::Button, button, {}, down, {}});
}
void InputSystem::Key(KeyCode key, bool down) {
    const int k = static_cast<int>(key);
    // Code 0 and codes past the table are dropped here, which keeps the keys_ index in Apply()
    // within range.
    if (k <= 0 || k >= kKeyCodeCount) return;
    queue_.push_back({Pending::Kind::Key, k, {}, down, {}});
}
void InputSystem::Text(const std::string& characters) {
    queue_.push_back({Pending::Kind::Text, 0, {}, false, characters});
}

void InputSystem::Play(std::shared_ptr<InputFeed> script) {
    script_ = std::move(script);
    // A null script just stops playback; starting one needs engine_ for the current frame and
    // time.
    if (script_) script_->Start(engine_->frameCount(), engine_->unscaledTime());
}

// ---------------------------------------------------------------- the frame

void InputSystem::Input() {
    // Down and up last one frame; held carries over until an opposite event.
    for (auto& b : buttons_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    mouseDelta_ = {};
    inputString_.clear();
    // Finished touches had their frame of being reported. They go before new events are applied,
    // so that the same finger id can begin again.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Cleared a frame after the finger let go, so the frame of the release still counts as
    // touch-driven.
    if (mouseFinger_ < 0) mouseFromTouch_ = false;

    // Must come before the queue is taken, or the script's events would show one frame late.
    if (script_) script_->Feed(*this, engine_->frameCount(), engine_->unscaledTime());

    std::vector<Pending> batch;
    // Taking the whole queue leaves queue_ empty for the events that have to wait; they end up
    // ahead of whatever is queued afterwards, which keeps the order of arrival.
    batch.swap(queue_);
    waiting_.clear();
    for (auto& e : batch)
        if (!Apply(e)) queue_.push_back(std::move(e));

    // Works on touches_ rather than reported_, so it runs before the selection and does not depend
    // on it.
    SimulateMouse();
    Report();
    const Vector2 screen = ScreenSize(*engine_);
    // References to zones that are gone test false and must be dropped before the loop below
    // dereferences them.
    std::erase_if(zones_, [](const Ref<TouchZone>& z) { return !z; });
    for (const auto& z : zones_) z->Track(reported_, screen);

    // Widget actions run once the frame's input is in place, so their handlers read it. The
    // script lives through its turn even when a handler stops or replaces it.
    if (std::shared_ptr<InputFeed> script = script_) script->AfterInput(*engine_);
}

bool InputSystem::ApplyEdge(Edge& edge, bool down) {
    if (edge.held == down) return true;  // nothing changes
    // A press and release queued together take two frames: the press sets held and down now, the
    // release is refused and shows as up in the next frame.
    if (edge.changed()) return false;    // went the other way this frame
    edge.held = down;
    (down ? edge.down : edge.up) = true;
    return true;
}

bool InputSystem::Apply(const Pending& e) {
    using K = Pending::Kind;
    // The event group goes in the high 32 bits and the id in the low ones, so finger 0 and button
    // 0 get different targets (4294967296 and 8589934592). All touch kinds share a group, so a
    // waiting down also holds back that finger's up. Mouse moves and text keep -1 and do not wait.
    int64_t target = -1;
    if (e.kind == K::TouchDown || e.kind == K::TouchMove || e.kind == K::TouchUp ||
        e.kind == K::TouchCancel)
        target = (int64_t{1} << 32) + e.id;
    else if (e.kind == K::Button)
        target = (int64_t{2} << 32) + e.id;
    else if (e.kind == K::Key)
        target = (int64_t{3} << 32) + e.id;
    // Once one event of a target waits, the later ones wait too, keeping their order.
    if (target >= 0 && std::find(waiting_.begin(), waiting_.end(), target) != waiting_.end())
        return false;

    bool applied = true;
    switch (e.kind) {
        case K::TouchDown: {
            Touch* t = FindTouch(e.id);
            if (!t) {
                touches_.push_back({e.id, TouchPhase::Began, e.pos, {}});
            } else if (Fresh(*t)) {
                applied = false;
            } else {
                // A second down for a finger that is already on the screen counts as a move, not
                // as a new touch.
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = TouchPhase::Moved;
            }
            break;
        }
        case K::TouchMove:
        case K::TouchUp: {
            Touch* t = FindTouch(e.id);
            // A move or lift of an unknown finger is used up without effect.
            if (!t) break;
            if (Fresh(*t)) {
                applied = false;
                break;
            }
            const Vector2 d = e.pos - t->position;
            // Moves within a frame add up: from x 10 to 13 and then 18 gives a delta of 8. A lift
            // adds its last stretch too, before the phase becomes Ended.
            t->deltaPosition += d;
            t->position = e.pos;
            if (e.kind == K::TouchUp)
                t->phase = TouchPhase::Ended;
            else if (d.x != 0 || d.y != 0)
                t->phase = TouchPhase::Moved;
            break;
        }
        case K::TouchCancel: {
            Touch* t = FindTouch(e.id);
            if (!t) break;
            if (Fresh(*t))
                applied = false;
            else
                t->phase = TouchPhase::Canceled;
            break;
        }
        case K::MouseMove:
            // Summed against the last known position, so several moves in a frame give their
            // total.
            mouseDelta_ += e.pos - mousePos_;
            mousePos_ = e.pos;
            break;
        case K::Button:
            applied = ApplyEdge(buttons_[e.id], e.down);
            break;
        case K::Key: {
            Edge& k = keys_[e.id];
            // Taken before ApplyEdge() changes held. A repeated down for a held key therefore adds
            // no further character.
            const bool wentDown = e.down && !k.held;
            applied = ApplyEdge(k, e.down);
            if (applied && wentDown) {
                const auto key = static_cast<KeyCode>(e.id);
                if (key == KeyCode::Backspace) inputString_ += '\b';
                if (key == KeyCode::Return) inputString_ += '\n';
            }
            break;
        }
        case K::Text:
            inputString_ += e.text;
            break;
    }
    // Only touch, button and key events can be refused, so target is a real one here.
    if (!applied) waiting_.push_back(target);
    return applied;
}

Touch* InputSystem::FindTouch(int fingerId) {
    // The pointer goes into touches_ and holds only until that vector changes.
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::SimulateMouse() {
    Edge& left = buttons_[0];
    // One finger drives the left button from its press until it lifts, is cancelled or vanishes,
    // or until simulation is switched off.
    if (mouseFinger_ >= 0) {
        const Touch* t = FindTouch(mouseFinger_);
        const bool lifted = !t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
        if (t) {
            mouseDelta_ += t->deltaPosition;
            mousePos_ = t->position;
        }
        if (lifted || !simulateMouseWithTouches) {
            mouseFinger_ = -1;
            // If the button was already released by a real event, no second up edge is made.
            if (left.held) {
                left.held = false;
                left.up = true;
            }
        }
        return;
    }
    // A real press keeps priority: no finger takes over while the left button is held or changed
    // in this frame.
    if (!simulateMouseWithTouches || left.held || left.changed()) return;
    for (const auto& t : touches_)
        if (t.phase == TouchPhase::Began) {
            // The pointer jumps to the finger; a jump is not motion.
            mouseFinger_ = t.fingerId;
            mousePos_ = t.position;
            left.held = left.down = true;
            mouseFromTouch_ = true;
            return;
        }
}

void InputSystem::Report() {
    if (multiTouchEnabled) {
        // Forgetting the finger makes a later switch back to single touch choose afresh.
        soloFinger_ = -1;
        reported_ = touches_;
        return;
    }
    reported_.clear();
    // With multi-touch off one finger is followed until it is gone. The successor must begin in
    // this frame; a second finger that was already resting on the screen is not promoted.
    if (soloFinger_ >= 0 && !FindTouch(soloFinger_)) soloFinger_ = -1;
    if (soloFinger_ < 0)
        for (const auto& t : touches_)
            if (t.phase == TouchPhase::Began) {
                soloFinger_ = t.fingerId;
                break;
            }
    if (const Touch* t = FindTouch(soloFinger_)) reported_.push_back(*t);
}

// ---------------------------------------------------------------- reads

bool InputSystem::GetMouseButton(int b) const {
    // The range test comes first, so an unknown button reads as false instead of indexing past the
    // array.
    return b >= 0 && b < kMouseButtons && buttons_[b].held;
}
bool InputSystem::GetMouseButtonDown(int b) const {
    return b >= 0 && b < kMouseButtons && buttons_[b].down;
}
bool InputSystem::GetMouseButtonUp(int b) const {
    return b >= 0 && b < kMouseButtons && buttons_[b].up;
}
bool InputSystem::GetKey(KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && keys_[k].held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && keys_[k].down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && keys_[k].up;
}

float InputSystem::GetAxis(const std::string& name) const {
    auto axis = [this](KeyCode minus1, KeyCode minus2, KeyCode plus1, KeyCode plus2) {
        // Gives -1, 0 or 1. Opposite keys cancel out: left and right together are 1 - 1 = 0, and
        // holding both D and the right arrow still gives 1.
        return static_cast<float>((GetKey(plus1) || GetKey(plus2)) -
                                  (GetKey(minus1) || GetKey(minus2)));
    };
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
    if (name == "Horizontal")
        return axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical")
        return axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    // insert() reports true only for a new name, so polling a wrong axis each frame does not flood
    // the log.
    if (unknownAxes_.insert(name).second && engine_)
        engine_->log().Write("Input: no axis named \"" + name + "\"; it reads 0");
    return 0;
}

std::vector<Vector2> InputSystem::PressesThisFrame() const {
    std::vector<Vector2> out;
    for (const auto& t : reported_)
        if (t.phase == TouchPhase::Began) out.push_back(t.position);
    // A left press simulated from a touch is left out, so one tap does not count as two presses.
    if (buttons_[0].down && !mouseFromTouch_) out.push_back(mousePos_);
    return out;
}

Vector2 InputSystem::ScreenSize(Engine& engine) {
    auto read = [&engine](const char* key, double def) {
        const double v = engine.settings().GetNumber(key, def);
        // Zero, negative, infinite and NaN sizes fall back to the default: a screenWidth of 0
        // reads as 1280.
        return static_cast<float>(std::isfinite(v) && v > 0 ? v : def);
    };
    return {read("screenWidth", 1280), read("screenHeight", 800)};
}

nlohmann::json InputSystem::StateJson() const {
    using json = nlohmann::json;
    json touches = json::array();
    for (const auto& t : reported_)
        touches.push_back({{"id", t.fingerId},
                           {"phase", TouchPhaseName(t.phase)},
                           {"pos", Point(t.position)},
                           {"delta", Point(t.deltaPosition)}});
    json buttons = json::array();
    for (const auto& b : buttons_) buttons.push_back({b.held, b.down, b.up});
    json held = json::array(), down = json::array(), up = json::array();
    // Starts at 1 because Key() does not accept code 0.
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const char* n = KeyCodeName(static_cast<KeyCode>(k));
        if (keys_[k].held) held.push_back(n);
        if (keys_[k].down) down.push_back(n);
        if (keys_[k].up) up.push_back(n);
    }
    return {
        {"touches", touches},
        {"mouse", {{"pos", Point(mousePos_)}, {"delta", Point(mouseDelta_)}, {"buttons", buttons}}},
        {"keys", {{"held", held}, {"down", down}, {"up", up}}},
        {"text", inputString_}};
}

void InputSystem::AddZone(TouchZone* zone) {
    // A zone listed twice would be tracked twice per frame.
    for (const auto& z : zones_)
        if (z.get() == zone) return;
    zones_.emplace_back(zone);
}

void InputSystem::RemoveZone(TouchZone* zone) {
    // Also sweeps out references whose zone is already gone.
    std::erase_if(zones_, [zone](const Ref<TouchZone>& z) { return !z || z.get() == zone; });
}

}  // namespace vx
