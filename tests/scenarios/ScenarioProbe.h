#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

// A test-only component that gives scenario files something to set, call and read.
class ScenarioProbe : public Component {
  public:
    int health = 100;
    float speed = 1.5f;
    std::string label;
    int updates = 0;
    int presses = 0;
    bool rung = false;
    int money = 0;          // the stored "probeMoney" as read at Start
    int roll = -1;          // a draw from the run's random numbers at Start
    std::string greeting;   // the "probeGreeting" setting at Start
    std::string clockText;  // the clock as seen by the last Update
    Ref<GameObject> zone;   // a TouchZone whose drags add up in `dragged`
    Vector2 dragged;
    Vector2 mouse;    // the mouse position at the last Update
    int backs = 0;    // frames on which the back key went down
    int backUps = 0;  // frames on which it came up
    int touchesBegan = 0;
    Ref<GameObject> caption;  // a Text that Caption writes
    Ref<GameObject> actor;    // an Animator that Signal sets triggers on
    std::string fetched;      // the last Fetch's text, or "failed: " and why

    static int level;  // copied into `health` at Start when set
    static int hurtTotal;

    void Start() override;
    void Update() override;

    void Hurt(int amount);
    void Press() { ++presses; }
    void SetLabel(std::string text) { label = std::move(text); }
    void Pause();
    // Rings (sets `rung`, logs "ring") after 2 s of scaled time.
    void Arm() { Invoke("Ring", 2.0f); }
    void Ring();
    // Creates "/Spawned" after 1 s of scaled time.
    void SpawnLater() { Invoke("Spawn", 1.0f); }
    void Spawn();
    void Say(std::string line);
    void RequestPage(std::string url);
    void Hide(GameObject* target);
    void Caption(std::string text);
    void Signal(std::string trigger);
    // Downloads a text through the web layer into `fetched`.
    void Fetch(std::string url);

  private:
    Routine FetchInto(std::string url);
};

}  // namespace vx
