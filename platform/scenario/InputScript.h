#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/input/InputFeed.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace vx {

class Engine;
class InputSystem;

// A list of timed input events from JSON, replayed into the InputSystem:
//   {"events": [{"frame": 10, "touchDown": {"id": 0, "pos": [100, 200]}},
//               {"time": 1.5, "key": "Escape", "down": true},
//               {"frame": 20, "press": "/Canvas/FireButton"}]}
// Each event has exactly one of "frame" (frames since playback began, the first frame being 0)
// or "time" (unscaled seconds since playback began; due on the first frame at or past it).
// Kinds: touchDown / touchMove / touchUp {"id", "pos"}, touchCancel {"id"}, mouseMove [x, y],
// mouseButton 0..2 with "down", key "Name" with optional "down" (omitted: down now, up on the
// next frame), text "chars", and press / release / click "/Object/Path" for UI widgets.
// Due events join the queue in file order, so they are seen in the same frame they fall due.
// Play it with InputSystem::Play.
class InputScript : public InputFeed {
  public:
    struct Event {
        enum class Kind {
            TouchDown,
            TouchMove,
            TouchUp,
            TouchCancel,
            MouseMove,
            MouseButton,
            Key,
            KeyTap,
            Text,
            Press,
            Release,
            Click
        };
        Kind kind = Kind::TouchDown;
        bool byTime = false;
        int64_t frame = 0;
        double time = 0;
        int id = 0;  // finger or mouse button
        Vector2 pos;
        bool down = true;
        KeyCode key = KeyCode::None;
        std::string text;  // characters, or the object path of press / release / click
    };

    // Throws ContentError naming `file` and the JSON pointer of the first bad value.
    static InputScript Parse(const nlohmann::json& doc, const std::string& file);
    static InputScript Load(const std::string& path);

    const std::vector<Event>& events() const { return events_; }
    const std::string& file() const { return file_; }

    void Start(uint64_t frameCount, double unscaledTime) override;
    // Queues the input events now due and keeps the due object actions for AfterInput.
    void Feed(InputSystem& input, uint64_t frameCount, double unscaledTime) override;
    // Presses, releases or clicks the widgets the due actions name; logs when it cannot.
    void AfterInput(Engine& engine) override;
    bool finished() const override { return remaining_ == 0; }

  private:
    void Perform(Engine& engine, size_t index) const;

    std::string file_;
    std::vector<Event> events_;
    std::vector<bool> fed_;
    std::vector<size_t> dueActions_;
    size_t remaining_ = 0;
    uint64_t startFrame_ = 0;
    double startTime_ = 0;
};

}  // namespace vx
