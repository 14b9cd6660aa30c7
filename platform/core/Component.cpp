/*
 * Implements the component side of calls by name, delayed invokes and coroutines. Timing lives in
 * the engine's scheduler, reached through EngineParts and told which component is asking, while
 * names are resolved through type_, the component's TypeInfo. Scheduling calls dereference engine_
 * unchecked, so they need a component that already belongs to an engine; SetEnabled also works
 * before that.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace vx {

const std::string& Component::typeName() const {
    return type_->name;
}

void Component::SetEnabled(bool value) {
    // With no engine attached only the flag is set; otherwise the engine's object part carries out
    // the change.
    if (engine_)
        EngineParts::objects(*engine_).SetComponentEnabled(this, value);
    else
        enabled_ = value;
}

bool Component::IsA(const TypeInfo& type) const {
    return type_->IsA(type);
}

const TypeInfo* Component::DescribedType(std::type_index type) {
    // The base class itself counts as undescribed, so null is returned without asking the
    // Registry.
    if (type == std::type_index(typeid(Component))) return nullptr;
    return Registry::Instance().Find(type);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::Invoke(const std::string& method, float delay) {
    // Period 0 and false mark a single call; InvokeRepeating passes its period and true.
    EngineParts::scheduler(*engine_).ScheduleInvoke(this, method, delay, 0, false);
}

void Component::InvokeRepeating(const std::string& method, float delay, float period) {
    EngineParts::scheduler(*engine_).ScheduleInvoke(this, method, delay, period, true);
}

void Component::CancelInvoke() {
    EngineParts::scheduler(*engine_).CancelInvoke(this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
    EngineParts::scheduler(*engine_).CancelInvoke(this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
    return EngineParts::scheduler(*engine_).IsInvoking(this, &method);
}
bool Component::IsInvoking() const {
    return EngineParts::scheduler(*engine_).IsInvoking(this, nullptr);
}

SequenceHandle Component::StartCoroutine(const std::string& name) {
    const RoutineInfo* r = type_->FindRoutine(name);
    if (!r) {
        engine_->log().Write("Coroutine '" + name + "' couldn't be started: " + typeName() +
                             " has no such sequence");
        return {};
    }
    // Tested before r->start runs, so no routine is created for an object that is not live or not
    // active.
    if (!gameObject_->live() || !gameObject_->activeInHierarchy()) {
        engine_->log().Write("Coroutine " + name +
                             " couldn't be started because the game object '" + gameObject_->name +
                             "' is inactive!");
        return {};
    }
    return EngineParts::scheduler(*engine_).StartSequence(this, r->start(*this), name);
}

// Takes a ready routine, so the name is not looked up in the type, and the live and active tests
// of the other overload are not made here.
SequenceHandle Component::StartCoroutine(Routine routine, const std::string& name) {
    return EngineParts::scheduler(*engine_).StartSequence(this, std::move(routine), name);
}

void Component::StopCoroutine(const std::string& name) {
    EngineParts::scheduler(*engine_).StopSequences(this, &name);
}
void Component::StopCoroutine(SequenceHandle handle) {
    // An empty handle, such as a refused start returns, is ignored.
    if (handle) EngineParts::scheduler(*engine_).StopSequence(handle.id);
}
void Component::StopAllCoroutines() {
    EngineParts::scheduler(*engine_).StopSequences(this, nullptr);
}
bool Component::IsRunning(const std::string& name) const {
    return EngineParts::scheduler(*engine_).IsSequenceRunning(this, name);
}

void Component::SendMessage(const std::string& method, const Arg& arg) const {
    gameObject_->SendMessage(method, arg);
}

// Returns whether the method exists, not what it did: an unknown name is logged and gives false.
bool Component::CallMethod(const std::string& method, const Arg& arg) {
    const MethodInfo* m = type_->FindMethod(method);
    if (!m) {
        engine_->log().Write(typeName() + " has no operation '" + method + "'");
        return false;
    }
    m->call(*this, arg);
    return true;
}

}  // namespace vx
