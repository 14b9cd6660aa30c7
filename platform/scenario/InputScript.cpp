/*
 * Reads a list of timed input events from JSON and plays it into the input system and the UI.
 * Parse checks the whole document up front; Start sets the origin that frames and times count
 * from, and Feed hands over each due event once. Presses, releases and clicks on named objects are
 * only collected by Feed and carried out by AfterInput, which has to follow it in the same frame,
 * as the next Feed clears them. fed_ and remaining_ record what has been played until Start
 * rewinds them.
 */
#include "platform/scenario/InputScript.h"

#include <array>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/input/InputSystem.h"
#include "platform/scenario/SchemaCheck.h"
#include "platform/ui/UISystem.h"

namespace vx {

namespace {

using json = nlohmann::json;
using Kind = InputScript::Event::Kind;

struct KindName {
    const char* name;
    Kind kind;
};
// The event keys a script may use. KeyTap has no entry, since it is written as "key" without
// "down".
constexpr std::array<KindName, 11> kKinds = {{{"touchDown", Kind::TouchDown},
                                              {"touchMove", Kind::TouchMove},
                                              {"touchUp", Kind::TouchUp},
                                              {"touchCancel", Kind::TouchCancel},
                                              {"mouseMove", Kind::MouseMove},
                                              {"mouseButton", Kind::MouseButton},
                                              {"key", Kind::Key},
                                              {"text", Kind::Text},
                                              {"press", Kind::Press},
                                              {"release", Kind::Release},
                                              {"click", Kind::Click}}};

std::string KindList() {
    std::string s;
    for (const auto& k : kKinds) s += (s.empty() ? "" : ", ") + std::string(k.name);
    return s;
}

// Adds the checks for input events to the schema checks. `ptr` is the path of the value inside the
// document, extended at each level so that an error names the exact spot. The code after a Fail or
// Expected relies on those calls not returning.
class Reader : public SchemaCheck {
  public:
    using SchemaCheck::SchemaCheck;

    int Int(const json& j, const std::string& ptr, int min, int max) const {
        // Whole is given the int limits, so the cast cannot lose anything.
        return static_cast<int>(Whole(j, ptr, min, max));
    }
    double Finite(const json& j, const std::string& ptr) const {
        if (!j.is_number() || !std::isfinite(j.get<double>())) Expected(ptr, "a finite number", j);
        return j.get<double>();
    }
    Vector2 Point(const json& j, const std::string& ptr) const {
        if (!j.is_array() || j.size() != 2) Expected(ptr, "a screen point [x, y]", j);
        return {static_cast<float>(Finite(j[0], ptr + "/0")),
                static_cast<float>(Finite(j[1], ptr + "/1"))};
    }
    // {"id": n, "pos": [x, y]}; pos only where the kind has one.
    void Finger(const json& j, const std::string& ptr, bool withPos, InputScript::Event& e) const {
        if (!j.is_object())
            Expected(ptr, withPos ? "{\"id\": n, \"pos\": [x, y]}" : "{\"id\": n}", j);
        // Unknown keys are refused, which catches misspelled ones, and "pos" counts as unknown for
        // a touchCancel.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "id" && (it.key() != "pos" || !withPos))
                Fail(ptr + "/" + it.key(), "unknown key '" + it.key() + "' in a touch");
        if (!j.contains("id")) Fail(ptr, "a touch needs an \"id\"");
        e.id = Int(j["id"], ptr + "/id", 0, 1 << 20);
        if (withPos) {
            if (!j.contains("pos")) Fail(ptr, "a touch needs a \"pos\"");
            e.pos = Point(j["pos"], ptr + "/pos");
        }
    }
    InputScript::Event ReadEvent(const json& j, const std::string& ptr) const {
        if (!j.is_object()) Expected(ptr, "an input event object", j);
        InputScript::Event e;
        const bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
        // One comparison finds both mistakes: the flags are equal when both keys are there and
        // when neither is.
        if (hasFrame == hasTime)
            Fail(ptr, hasFrame ? "an event has \"frame\" or \"time\", not both"
                               : "an event needs \"frame\" or \"time\"");
        if (hasFrame) {
            e.frame = Int(j["frame"], ptr + "/frame", 0, 1 << 30);
        } else {
            e.byTime = true;
            e.time = Finite(j["time"], ptr + "/time");
            if (e.time < 0) Expected(ptr + "/time", "a time of 0 or more", j["time"]);
        }
        const KindName* kind = nullptr;
        // Any key other than the timing and "down" must name the event's kind, and exactly one may
        // do so. The timing keys were checked above and "down" is checked once the kind is known.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "frame" || k == "time" || k == "down") continue;
            const KindName* found = nullptr;
            for (const auto& kn : kKinds)
                if (k == kn.name) found = &kn;
            if (!found) Fail(ptr + "/" + k, "unknown key '" + k + "' in an input event");
            if (kind)
                Fail(ptr, "an event has one kind, got '" + std::string(kind->name) + "' and '" + k +
                              "'");
            kind = found;
        }
        if (!kind) Fail(ptr, "an event needs one of " + KindList());
        e.kind = kind->kind;
        const json& v = j[kind->name];
        const std::string vp = ptr + "/" + kind->name;
        // At this point a key event is still Key; it becomes KeyTap further down, after "down" has
        // been accepted or found absent.
        const bool takesDown = e.kind == Kind::MouseButton || e.kind == Kind::Key;
        if (j.contains("down")) {
            if (!takesDown)
                Fail(ptr + "/down", "\"down\" belongs to mouseButton and key events only");
            if (!j["down"].is_boolean()) Expected(ptr + "/down", "true or false", j["down"]);
            e.down = j["down"].get<bool>();
        }
        switch (e.kind) {
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp:
                Finger(v, vp, true, e);
                break;
            case Kind::TouchCancel:
                Finger(v, vp, false, e);
                break;
            case Kind::MouseMove:
                e.pos = Point(v, vp);
                break;
            case Kind::MouseButton:
                e.id = Int(v, vp, 0, 2);
                // A mouse button has no tap form, so the script must say which way it goes.
                if (!j.contains("down")) Fail(ptr, "a mouseButton event needs \"down\"");
                break;
            case Kind::Key:
                if (!v.is_string()) Expected(vp, "a key name such as \"Escape\"", v);
                // Stores the key code in the event, so names are looked up once here and not
                // during play.
                if (!KeyCodeFromName(v.get<std::string>(), e.key))
                    Fail(vp, "unknown key name " + v.dump());
                // Without "down" the key is pressed and released by one event.
                if (!j.contains("down")) e.kind = Kind::KeyTap;
                break;
            case Kind::Text:
                // Typed text may be empty, unlike the object paths below, where an empty one names
                // nothing.
                if (!v.is_string()) Expected(vp, "a string", v);
                e.text = v.get<std::string>();
                break;
            case Kind::Press:
            case Kind::Release:
            case Kind::Click:
                if (!v.is_string() || v.get<std::string>().empty())
                    Expected(vp, "an object path such as \"/Canvas/Button\"", v);
                e.text = v.get<std::string>();
                break;
            // Not reachable from the key table; listed so that the switch covers each kind.
            case Kind::KeyTap:
                break;
        }
        return e;
    }
};

}  // namespace

InputScript InputScript::Parse(const json& doc, const std::string& file) {
    Reader r(file);
    if (!doc.is_object()) r.Expected("", "an object with \"events\"", doc);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "events")
            r.Fail("/" + it.key(), "unknown key '" + it.key() + "' in an input script");
    if (!doc.contains("events")) r.Fail("", "an input script needs \"events\"");
    const json& list = doc["events"];
    if (!list.is_array()) r.Expected("/events", "an array", list);
    InputScript s;
    // Kept for the log messages of Perform, which come long after parsing.
    s.file_ = file;
    for (size_t i = 0; i < list.size(); ++i)
        s.events_.push_back(r.ReadEvent(list[i], "/events/" + std::to_string(i)));
    // fed_ runs parallel to events_, one flag for each event at the same index.
    s.fed_.assign(s.events_.size(), false);
    s.remaining_ = s.events_.size();
    return s;
}

InputScript InputScript::Load(const std::string& path) {
    return Parse(ContentLoader::ParseFile(path, path), path);
}

// Makes the script playable from its beginning, whether or not it has run before. Frames and times
// in the events count from the values given here. Collected UI actions that have not been carried
// out are dropped.
void InputScript::Start(uint64_t frameCount, double unscaledTime) {
    startFrame_ = frameCount;
    startTime_ = unscaledTime;
    fed_.assign(events_.size(), false);
    dueActions_.clear();
    remaining_ = events_.size();
}

void InputScript::Feed(InputSystem& input, uint64_t frameCount, double unscaledTime) {
    dueActions_.clear();
    if (remaining_ == 0) return;
    // The first frame after Start is frame 0.
    const int64_t frame = static_cast<int64_t>(frameCount - startFrame_) - 1;
    const double elapsed = unscaledTime - startTime_;
    // Due events are played in the order of the list, not by their due time, so two events of one
    // frame keep their written order. The tests use "at or after", so an event whose frame was
    // skipped is played late and not lost.
    for (size_t i = 0; i < events_.size(); ++i) {
        if (fed_[i]) continue;
        const Event& e = events_[i];
        // Fixed frame times accumulate rounding; a due time must not slip a frame.
        const bool due = e.byTime ? elapsed >= e.time - 1e-9 : frame >= e.frame;
        if (!due) continue;
        // Marked before it is passed on, so the event counts as played whatever comes of it.
        fed_[i] = true;
        --remaining_;
        switch (e.kind) {
            case Kind::TouchDown:
                input.TouchDown(e.id, e.pos);
                break;
            case Kind::TouchMove:
                input.TouchMove(e.id, e.pos);
                break;
            case Kind::TouchUp:
                input.TouchUp(e.id, e.pos);
                break;
            case Kind::TouchCancel:
                input.TouchCancel(e.id);
                break;
            case Kind::MouseMove:
                input.MouseMove(e.pos);
                break;
            case Kind::MouseButton:
                input.MouseButton(e.id, e.down);
                break;
            case Kind::Key:
                input.Key(e.key, e.down);
                break;
            case Kind::KeyTap:
                // The queue holds the release back to the next frame.
                input.Key(e.key, true);
                input.Key(e.key, false);
                break;
            case Kind::Text:
                input.Text(e.text);
                break;
            case Kind::Press:
            case Kind::Release:
            case Kind::Click:
                // Only the index is kept; Perform looks up the event, and its object, when the
                // action is carried out.
                dueActions_.push_back(i);
                break;
        }
    }
}

void InputScript::AfterInput(Engine& engine) {
    // A handler may play this script again, which rewinds it; act on this frame's list.
    const std::vector<size_t> due = std::move(dueActions_);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    dueActions_.clear();
    for (size_t i : due) Perform(engine, i);
}

void InputScript::Perform(Engine& engine, size_t index) const {
    // The index was collected before any handler ran, so it is checked against the events as they
    // are now.
    if (index >= events_.size()) return;
    const Event& e = events_[index];
    // Looked up at the moment of the action, so an object made earlier in this frame, even by the
    // previous action, can be found.
    GameObject* g = engine.Find(e.text);
    // A missing object is logged with its place in the script, and the remaining actions still go
    // ahead.
    if (!g) {
        engine.log().Write(file_ + ": /events/" + std::to_string(index) + ": no active object " +
                           e.text);
        return;
    }
    UISystem* ui = engine.system<UISystem>();
    // An engine without a UI system has nothing to press, so the action is passed over without a
    // message.
    if (!ui) return;
    if (e.kind == Kind::Press)
        ui->Press(g);
    else if (e.kind == Kind::Release)
        ui->Release(g);
    else
        ui->Click(g);
}

}  // namespace vx
