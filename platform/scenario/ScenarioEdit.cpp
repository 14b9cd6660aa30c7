/*
 * Applies a scenario's direct changes to the running game, one step per Execute call. Each step
 * names its target by path, static name or template file, which is resolved when the step runs, so
 * earlier steps can create or remove what later ones name. Field and static values are decoded
 * through the LoadContext built by Context, while move and instantiate work on transforms
 * themselves.
 */
#include "platform/scenario/ScenarioEdit.h"

#include "platform/core/Engine.h"
#include "platform/scenario/ObjectPath.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioStep.h"

namespace vx {

LoadContext ScenarioEdit::Context() const {
    LoadContext ctx;
    ctx.file = file_;
    // Both callbacks capture this editor, so the context must not outlive it. A path with no live
    // object resolves to null here rather than throwing.
    ctx.resolveObject = [this](const std::string& p) { return ObjectPath::Find(engine_, p); };
    ctx.loadTemplate = [this](const std::string& f) { return engine_.LoadTemplate(f); };
    return ctx;
}

void ScenarioEdit::SetStatic(const std::string& name, const nlohmann::json& value,
                             const std::string& ptr) const {
    const StaticInfo* s = Registry::Instance().FindStatic(name);
    if (!s) throw ScenarioError("no class static " + name);
    s->set(value, Context(), ptr);
}

void ScenarioEdit::Execute(const ScenarioStep& step) {
    using Kind = ScenarioStep::Kind;
    switch (step.kind) {
        case Kind::Set:
            if (step.staticName.empty())
                step.field.Write(engine_, step.value, Context(), step.pointer + "/set/value");
            else
                SetStatic(step.staticName, step.value, step.pointer + "/set/value");
            break;
        case Kind::SetActive:
            ObjectPath::Require(engine_, step.object)->SetActive(step.value.get<bool>());
            break;
        case Kind::Move:
            Move(step);
            break;
        case Kind::Destroy:
            // Gone for the scenario at once; the engine takes it down at the end of the next frame.
            engine_.Destroy(ObjectPath::Require(engine_, step.object));
            break;
        case Kind::Instantiate:
            Instantiate(step);
            break;
        case Kind::TimeScale:
            engine_.SetTimeScale(step.timeScale);
            break;
        default:
            break;  // not an edit
    }
}

void ScenarioEdit::Move(const ScenarioStep& step) const {
    Transform* t = ObjectPath::Require(engine_, step.object)->transform();
    // Position and rotation are optional separately; one that is absent leaves that part of the
    // transform as it was.
    if (step.local) {
        if (step.position) t->SetLocalPosition(*step.position);
        if (step.rotation) t->SetLocalEulerAngles(*step.rotation);
    } else {
        if (step.position) t->SetPosition(*step.position);
        if (step.rotation) t->SetEulerAngles(*step.rotation);
    }
}

void ScenarioEdit::Instantiate(const ScenarioStep& step) const {
    Transform* parent =
        step.parent.empty() ? nullptr : ObjectPath::Require(engine_, step.parent)->transform();
    GameObject* original = engine_.LoadTemplate(step.templateFile);
    // A failed load comes back as null, so the newest log line serves as the reason, with a
    // general message when the log is empty.
    if (!original) {
        const auto& lines = engine_.log().Lines();
        throw ScenarioError(lines.empty() ? "template " + step.templateFile + " did not load"
                                          : lines.back());
    }
    // Without a pose of its own the copy keeps the template's, taken as local to the parent.
    const Transform* own = original->transform();
    Vector3 position = step.position.value_or(own->localPosition());
    Quaternion rotation = step.rotation ? Quaternion::Euler(*step.rotation) : own->localRotation();
    // Under an unrotated, unscaled parent at (10, 0, 0), a local position (1, 0, 0) becomes (11,
    // 0, 0); without local, a given position is passed on unchanged. Rotation is decided
    // separately, so a step that gives only a position still gets the template's rotation relative
    // to the parent.
    if (parent && (step.local || !step.position)) position = parent->TransformPoint(position);
    if (parent && (step.local || !step.rotation)) rotation = parent->rotation() * rotation;
    GameObject* copy = engine_.Instantiate(original, position, rotation, parent);
    if (!copy) throw ScenarioError("template " + step.templateFile + " could not be copied");
    if (!step.newName.empty()) copy->name = step.newName;
}

}  // namespace vx
