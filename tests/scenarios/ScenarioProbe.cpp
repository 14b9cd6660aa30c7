/*
 * Exposes a component's fields and methods by name and fills them from the engine, so that a
 * scenario can act on the probe and read back what happened. Start takes one-time readings, Update
 * gathers input and clock state frame by frame, and the remaining methods each cause one small
 * effect. Delayed and downloaded results arrive in later frames, so they have to be waited for.
 */
#include "tests/scenarios/ScenarioProbe.h"

#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Preferences.h"
#include "platform/core/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchZone.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "platform/ui/Text.h"

namespace vx {

// The statics are shared by all probes and outlive each of them, so a level set before a probe
// starts reaches its Start.
int ScenarioProbe::level = 0;
int ScenarioProbe::hurtTotal = 0;

// The strings are separate from the C++ names, so renaming a member does not rename it here.
// "Ring" and "Spawn" are also spelled out in Arm and SpawnLater, where the compiler cannot catch a
// mismatch.
VX_REFLECT(ScenarioProbe) {
    t.Field("health", &ScenarioProbe::health);
    t.Field("speed", &ScenarioProbe::speed);
    t.Field("label", &ScenarioProbe::label);
    t.Field("updates", &ScenarioProbe::updates);
    t.Field("presses", &ScenarioProbe::presses);
    t.Field("rung", &ScenarioProbe::rung);
    t.Field("money", &ScenarioProbe::money);
    t.Field("roll", &ScenarioProbe::roll);
    t.Field("greeting", &ScenarioProbe::greeting);
    t.Field("clockText", &ScenarioProbe::clockText);
    t.Field("zone", &ScenarioProbe::zone);
    t.Field("dragged", &ScenarioProbe::dragged);
    t.Field("mouse", &ScenarioProbe::mouse);
    t.Field("backs", &ScenarioProbe::backs);
    t.Field("backUps", &ScenarioProbe::backUps);
    t.Field("touchesBegan", &ScenarioProbe::touchesBegan);
    t.Field("caption", &ScenarioProbe::caption);
    t.Field("actor", &ScenarioProbe::actor);
    t.Field("fetched", &ScenarioProbe::fetched);
    t.Method("Hurt", &ScenarioProbe::Hurt);
    t.Method("Press", &ScenarioProbe::Press);
    t.Method("SetLabel", &ScenarioProbe::SetLabel);
    t.Method("Pause", &ScenarioProbe::Pause);
    t.Method("Arm", &ScenarioProbe::Arm);
    t.Method("Ring", &ScenarioProbe::Ring);
    t.Method("SpawnLater", &ScenarioProbe::SpawnLater);
    t.Method("Spawn", &ScenarioProbe::Spawn);
    t.Method("Say", &ScenarioProbe::Say);
    t.Method("RequestPage", &ScenarioProbe::RequestPage);
    t.Method("Hide", &ScenarioProbe::Hide);
    t.Method("Caption", &ScenarioProbe::Caption);
    t.Method("Signal", &ScenarioProbe::Signal);
    t.Method("Fetch", &ScenarioProbe::Fetch);
    t.Static("level", &ScenarioProbe::level);
    t.Static("hurtTotal", &ScenarioProbe::hurtTotal);
}

void ScenarioProbe::Start() {
    // Zero or less counts as not set and leaves health as it was.
    if (level > 0) health = level;
    money = engine().prefs().GetInt("probeMoney");
    greeting = engine().settings().GetString("probeGreeting");
    // The range starts at 0, so the initial -1 shows that Start has not run. The draw also uses up
    // a number, which shifts what later draws from the same generator get.
    roll = engine().random().Range(0, 1000000);
    engine().log().Write("probe started on " + gameObject()->Path());
}

void ScenarioProbe::Update() {
    ++updates;
    clockText = engine().clock().Now().ToText();
    // Without a zone, or with one that has no TouchZone, dragged keeps its total.
    if (zone)
        if (auto* z = zone->GetComponent<TouchZone>()) dragged += z->GetDrag();
    if (auto* input = engine().system<InputSystem>()) {
        mouse = input->mousePosition();
        // The bool adds 0 or 1, so these count key changes and not the frames a key is held.
        backs += input->GetKeyDown(KeyCode::Escape);
        backUps += input->GetKeyUp(KeyCode::Escape);
        // Counting only the Began phase means a finger that stays down is not counted again, while
        // two landing together add two.
        for (const Touch& t : input->touches()) touchesBegan += t.phase == TouchPhase::Began;
    }
}

// There is no floor, so health can go below zero. Two probes hurt by 30 each go from 100 to 70,
// while the shared hurtTotal reaches 60.
void ScenarioProbe::Hurt(int amount) {
    health -= amount;
    hurtTotal += amount;
}

void ScenarioProbe::Pause() {
    // Arm and SpawnLater wait on scaled time, so their pending calls stop advancing until the
    // scale is raised again.
    engine().SetTimeScale(0);
}

void ScenarioProbe::Ring() {
    rung = true;
    engine().log().Write("ring");
}

void ScenarioProbe::Spawn() {
    engine().CreateObject("Spawned");
}

void ScenarioProbe::Say(std::string line) {
    engine().log().Write(std::move(line));
}

void ScenarioProbe::RequestPage(std::string url) {
    // Only makes a log entry of the address; Fetch is the one that downloads.
    engine().system<ServiceLog>()->Record("url", std::move(url));
}

void ScenarioProbe::Hide(GameObject* target) {
    if (target) target->SetActive(false);
}

void ScenarioProbe::Caption(std::string text) {
    if (caption)
        if (auto* t = caption->GetComponent<Text>()) t->text = std::move(text);
}

void ScenarioProbe::Signal(std::string trigger) {
    // An unset actor, or one without an Animator, makes this do nothing.
    if (actor)
        if (auto* a = actor->GetComponent<Animator>()) a->SetTrigger(trigger);
}

void ScenarioProbe::Fetch(std::string url) {
    StartCoroutine(FetchInto(std::move(url)), "Fetch");
}

// Takes url by value because the coroutine outlives the call in Fetch; a reference would be left
// dangling after the first suspension.
Routine ScenarioProbe::FetchInto(std::string url) {
    auto request = Services::Of(engine()).web().GetText(url, gameObject());
    // Until the request is done, fetched still holds its earlier text, so a scenario has to wait
    // before reading it.
    co_await request->Done();
    fetched = request->succeeded() ? request->text() : "failed: " + request->error();
}

}  // namespace vx
