/*
 * Gives the aiming tests an engine on the rig scene, shortcuts to its components and simulated
 * fingers. A test calls Load first, which loads the scene and runs one step, and then sends
 * touches with Drag and Lift. The static helpers take an engine as argument, so a test can run
 * several engines with different settings beside the fixture's own.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/weapons/CamZoom.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/InputControllerMobile.h"
#include "game/weapons/RotationController.h"
#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace vx::testing {

// The rig scene of tests/game/weapons/aimcontent: the rig faces +X (yaw 90), its aim zone is
// the left half of the 1280 x 800 screen.
class AimFixture : public ::testing::Test {
  protected:
    static EngineConfig Config(double frameTime = 1.0 / 60.0) {
        EngineConfig cfg;
        cfg.contentDir = std::string(VX_SOURCE_DIR) + "/tests/game/weapons/aimcontent";
        cfg.frameTime = frameTime;
        return cfg;
    }
    AimFixture() : engine(Config()) {}

    static void LoadInto(Engine& e, const std::string& scene = "aim") {
        // A failed ASSERT leaves this function alone, not the calling test, which then goes on
        // without a scene.
        ASSERT_TRUE(e.LoadSceneNow(scene)) << Dump(e);
        e.Step();
    }
    void Load(const std::string& scene = "aim") { LoadInto(engine, scene); }
    static std::string Dump(Engine& e) {
        std::string s;
        for (const auto& l : e.log().Lines()) s += l + "\n";
        return s;
    }

    static RotationController* RigOf(Engine& e) {
        // The result of Find is used unchecked, so the scene must be loaded before this is called.
        return e.Find("/Helicopter/Rig")->GetComponent<RotationController>();
    }
    // RigOf takes a non-const engine, hence the cast in this const helper.
    RotationController* Rig() const { return RigOf(const_cast<Engine&>(engine)); }
    CamZoom* Zoom() const { return engine.Find("/Helicopter/Rig/Camera")->GetComponent<CamZoom>(); }
    CameraShakeNew* Shake() const {
        return engine.Find("/Helicopter/Rig/Camera")->GetComponent<CameraShakeNew>();
    }
    float Fov(const std::string& path) const {
        return engine.Find(path)->GetComponent<Camera>()->fieldOfView;
    }
    InputSystem& In() { return *engine.system<InputSystem>(); }

    // One finger down at `from`, then one move per step; each move is seen on its own frame.
    void Drag(Vector2 from, std::initializer_list<Vector2> moves, int finger = 0) {
        // The finger goes down on a frame of its own, which gives the first move a position to be
        // measured from. It stays down afterwards until Lift.
        In().TouchDown(finger, from);
        engine.Step();
        for (Vector2 p : moves) {
            In().TouchMove(finger, p);
            engine.Step();
        }
    }
    void Lift(Vector2 at, int finger = 0) {
        In().TouchUp(finger, at);
        engine.Step();
    }

    Engine engine;
};

}  // namespace vx::testing
