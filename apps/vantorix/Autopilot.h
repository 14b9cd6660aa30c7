#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Button;

// A player that uses only the input layer: it presses the cards' buttons, drags in the aim
// zone to bring the muzzle onto a live zombie, holds the fire button while on target, zooms now
// and then and takes the launcher when it is offered. Deterministic: its only randomness is the
// run's generator.
class Autopilot {
  public:
    explicit Autopilot(Engine& engine);

    // Decides this frame's input; call once before each Step.
    void Tick();
    // Stops firing and never fires again (tests of defeat).
    void SetHoldFire(bool hold) { holdFire_ = hold; }

    struct Stats {
        int buttonClicks = 0, firePresses = 0, zooms = 0, launcherSwitches = 0;
    };
    const Stats& stats() const { return stats_; }
    // What the pilot did this frame, for narration ("fire", "launcher", ...).
    std::vector<std::string> TakeEvents();

  private:
    void PressDialogButtons();
    bool Aim(GameObject* target);
    GameObject* PickTarget() const;
    GameObject* Muzzle() const;
    Button* FindButton(const std::string& method, bool pointerDown) const;
    void SetFiring(bool on);
    void ReleaseTouch();

    Engine& engine_;
    Stats stats_;
    bool holdFire_ = false;
    bool firing_ = false;
    Ref<GameObject> fireButton_;
    Ref<GameObject> target_;
    int touchId_ = 7;
    bool touching_ = false;
    Vector2 touchPos_;
    Vector2 touchStart_;
    // Pixels of drag per degree, learnt from the rig's response.
    float gainX_ = 0, gainY_ = 0;
    float lastYawErr_ = 0, lastPitchErr_ = 0;
    Vector2 lastDrag_;
    float bestErr_ = 1e9f;
    double stuckSince_ = 0;
    std::vector<Ref<GameObject>> skipped_;
    double nextZoomAt_ = 0;
    double nextButtonAt_ = 0;
    std::vector<std::string> events_;
};

}  // namespace vx
