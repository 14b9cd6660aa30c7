#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Button;
class InputControllerMobile;
class RotationController;
class TouchZone;

// A player that acts only through the input layer: it presses the cards' and pop-ups' buttons,
// reads each screen that ends a level (and the tutorials' completion pop-ups) before it presses
// on,
// drags a finger in the aim zone to bring the muzzle onto a zombie whose kill the shot will
// count, holds the fire button while the gun is ready and on target and lets go otherwise,
// zooms once in each combat area and takes the launcher when it is offered. It reads the game's
// state to decide, as a player reads the screen. Deterministic: it draws no random numbers.
class Autopilot {
  public:
    explicit Autopilot(Engine& engine);

    // Decides this frame's input; call once before each Step.
    void Tick();
    // Never presses the fire button (runs that should end in defeat).
    void SetHoldFire(bool hold);

    struct Stats {
        int buttonClicks = 0, firePresses = 0, zooms = 0, launcherSwitches = 0;
        int targetsSkipped = 0, regrips = 0;
    };
    const Stats& stats() const { return stats_; }
    // What the pilot did since the last call, one phrase each ("presses /Canvas/HUD/ZoomButton").
    std::vector<std::string> TakeEvents();

    // Seconds a target may take to come under the muzzle before it is given up.
    static constexpr double kGiveUpAfter = 3.0;
    // Seconds before a target left alone is looked at again.
    static constexpr double kRetryAfter = 1.0;
    // Pixels a finger moves in one frame at most.
    static constexpr float kMaxDragPerFrame = 40.0f;
    // Seconds a screen that ends a level is read (its stars have dropped in) before it is left.
    static constexpr double kReadTime = 3.0;

  private:
    // The gunner rig as the player holds it.
    struct Rig {
        RotationController* rotation = nullptr;
        InputControllerMobile* input = nullptr;
        TouchZone* zone = nullptr;
        GameObject* muzzle = nullptr;
    };
    bool FindRig(Rig& rig) const;
    // A finger at the middle of the widget would press it: shown, in front and taking touches.
    bool Reachable(const Button* button) const;
    Button* FindButton(const std::string& method, bool pointerDown) const;
    void Click(Button* button, const std::string& event);

    // The frame's decision steps, in the order Tick takes them.
    // Gathers the scene's buttons; a finger lifted last frame may come down again.
    void LookAtScreen();
    // Dismisses the cards and pop-ups, one press at a time.
    void PressDialogButtons();
    // Leaves a result screen or a tutorial's completion pop-up once it has been read.
    void PressOn();
    // Whether the helicopter hovers in an area whose target is not yet met; a new area starts
    // with a clean slate.
    bool AreaOpen();
    // Lets go of the fire button and lifts the finger.
    void StandDown();
    void TakeLauncher();
    // Lets go of a target that died, stopped counting or took too long to come under the muzzle.
    void DropLostTarget(const Rig& rig);
    void ChooseTarget(const Rig& rig);
    // Drags toward the target; true when the shot fired this frame would count.
    bool Aim(const Rig& rig);
    void ZoomOnce();
    // The gun is ready (not reloading), fire is not held and the pause after a switch is over.
    bool MayFire() const;

    // Rig yaw and pitch that put the muzzle's line through `point`; false when the rig's stops
    // and pitch band keep it out of reach.
    bool Solve(const Rig& rig, Vector3 point, Vector2& angles) const;
    bool InSight(const Rig& rig, GameObject* target) const;
    // Whether `target` can be killed so that it counts; `why` says why not.
    bool Counts(const Rig& rig, GameObject* target, std::string& why) const;
    GameObject* PickTarget(const Rig& rig);
    bool Skipped(const GameObject* target) const;
    void Skip(GameObject* target, const std::string& why, double seconds);
    void Drop(const std::string& why);
    // Drags toward the angles. Returns the rig's aim targets once this frame's drag is in.
    Vector2 Steer(const Rig& rig, Vector2 angles);
    // The shot fired this frame would meet a zombie beyond the short ray, so its kill ray
    // counts. The rig eases toward `aimTargets` before the gun fires, so the muzzle's line is
    // taken where that step leaves it.
    bool ShotWouldCount(const Rig& rig, Vector2 aimTargets) const;
    bool GunReady() const;
    float ShortRayReach() const;
    void SetFiring(bool on);
    void LiftFinger();

    Engine& engine_;
    Stats stats_;
    bool holdFire_ = false;
    bool firing_ = false;
    Ref<GameObject> fireButton_;
    Ref<GameObject> target_;
    double targetSince_ = 0;
    // Targets left alone for a while; the helicopter's turn can bring them back in reach.
    struct Shelved {
        Ref<GameObject> target;
        double until = 0;
    };
    std::vector<Shelved> skipped_;

    static constexpr int kFingerId = 7;
    bool touching_ = false;
    bool liftedThisFrame_ = false;
    uint64_t touchedAt_ = 0;
    Vector2 fingerAt_;

    int area_ = -1;
    int killsAtArrival_ = 0;
    bool zoomedThisArea_ = false;
    bool launcherTaken_ = false;
    double nextButtonAt_ = 0;
    double nextLauncherTryAt_ = 0;
    double launcherSeenAt_ = -1;
    double noFireBefore_ = 0;
    Ref<GameObject> readingButton_;
    double readingSince_ = 0;
    std::vector<std::string> events_;
    // The scene's buttons, gathered once a frame.
    std::vector<Button*> buttons_;
};

}  // namespace vx
