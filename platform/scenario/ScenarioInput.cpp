/*
 * Turns input steps into InputSystem and UISystem calls on the running engine. Single touch and
 * mouse steps only feed the event and leave it to later steps to advance frames, while touch, drag
 * and back call stepFrame_ themselves between their events. The map fingers_ carries a finger's
 * last position from one step to the next, so that a later lift can do without a point.
 */
#include "platform/scenario/ScenarioInput.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchZone.h"
#include "platform/scenario/ObjectPath.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioStep.h"
#include "platform/ui/UISystem.h"

namespace vx {

InputSystem& ScenarioInput::input() const {
    auto* in = engine_.system<InputSystem>();
    if (!in) throw ScenarioError("this build has no input system");
    return *in;
}

Vector2 ScenarioInput::Where(const ScenarioStep& step) const {
    if (step.at) return *step.at;
    GameObject* g = ObjectPath::Require(engine_, step.object);
    auto* zone = g->GetComponent<TouchZone>();
    if (!zone) throw ScenarioError(step.object + " has no TouchZone");
    // The centre is read when the step runs, so a zone that has moved since is touched where it is
    // now.
    return zone->Describe().center();
}

void ScenarioInput::Execute(const ScenarioStep& step) {
    using Kind = ScenarioStep::Kind;
    const int id = step.finger;
    switch (step.kind) {
        case Kind::TouchDown:
            fingers_[id] = Where(step);
            input().TouchDown(id, fingers_[id]);
            break;
        case Kind::TouchMove:
            fingers_[id] = Where(step);
            input().TouchMove(id, fingers_[id]);
            break;
        case Kind::TouchUp: {
            Vector2 p;
            // A lift without a point or object happens where the finger was last fed: down at
            // (100, 200), moved to (150, 200), it lifts at (150, 200).
            if (step.at || !step.object.empty()) {
                p = Where(step);
            } else {
                auto it = fingers_.find(id);
                if (it == fingers_.end())
                    throw ScenarioError("finger " + std::to_string(id) +
                                        " is not down; give \"at\" to lift it somewhere");
                p = it->second;
            }
            // Once forgotten, the same finger cannot be lifted again without a point until it has
            // been fed again.
            fingers_.erase(id);
            input().TouchUp(id, p);
            break;
        }
        case Kind::Touch: {
            const Vector2 p = Where(step);
            input().TouchDown(id, p);
            // The frame between down and up lets the game see the finger held; the one after the
            // release lets it react before the next step.
            stepFrame_();
            input().TouchUp(id, p);
            stepFrame_();
            fingers_.erase(id);
            break;
        }
        case Kind::Drag: {
            const Vector2 from = Where(step);
            // With "by", the target is an offset: from (100, 200), (50, 0) leads to (150, 200).
            const Vector2 to = step.by ? from + step.to : step.to;
            input().TouchDown(id, from);
            stepFrame_();
            // Starts at 1 because the touch down already fed the starting point. With 4 frames
            // from x 0 to 100 the moves land on 25, 50, 75 and 100, and the whole drag steps 6
            // frames, counting those after the down and the up. With 0 frames the loop is skipped
            // and the finger lifts at the target.
            for (int64_t i = 1; i <= step.frames; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(step.frames);
                input().TouchMove(id, from + (to - from) * t);
                stepFrame_();
            }
            input().TouchUp(id, to);
            stepFrame_();
            // Drops any position an earlier touchDown step left for this finger, which the gesture
            // has now lifted.
            fingers_.erase(id);
            break;
        }
        case Kind::MouseMove:
            input().MouseMove(*step.at);
            break;
        case Kind::Back:
            // The system holds the release back a frame, so the key is seen down, then up.
            input().Key(KeyCode::Escape, true);
            input().Key(KeyCode::Escape, false);
            stepFrame_();
            stepFrame_();
            break;
        case Kind::Press:
        case Kind::Release:
        case Kind::Click: {
            GameObject* g = ObjectPath::Require(engine_, step.object);
            auto* ui = engine_.system<UISystem>();
            if (!ui) throw ScenarioError("this build has no UI system");
            // A refusal (inactive, not interactable) is logged by the UI, as a real tap would be
            // ignored; the run goes on so a scenario can check that nothing happened.
            if (step.kind == Kind::Press)
                ui->Press(g);
            else if (step.kind == Kind::Release)
                ui->Release(g);
            else
                ui->Click(g);
            break;
        }
        default:
            break;  // not an input step
    }
}

}  // namespace vx
