#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/play/HelicopterManager.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/Gun.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"
#include "tests/game/weapons/ShotProbe.h"

namespace vx::testing {

// The weapon set of tests/game/weapons/content/scenes/guns.json: nine guns under an aiming rig,
// the player figure's pose animator, the camera with the three crosshairs, and the HUD.
class GunFixture : public ::testing::Test {
  protected:
    static EngineConfig Config() {
        EngineConfig cfg;
        cfg.contentDir = std::string(VX_SOURCE_DIR) + "/tests/game/weapons/content";
        return cfg;
    }
    GunFixture() : engine(Config()) { ShotProbe::spawns.clear(); }

    // Loads the scene with "selectedGun" = gun and steps past the weapon set's start calls.
    void Load(int gun, const std::string& scene = "guns", int level = 2) {
        LevelSelection::selectedLevel = level;
        SavedKeys::Set(SavedKeys::selectedGun, gun);
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << Dump();
        engine.Advance(0.25);
        set = CurrentGunHandling::instance.get();
        ASSERT_NE(set, nullptr);
    }
    std::string Dump() { return engine.log().Text(); }
    Gun* GunN(int i) const { return set->GunAt(i); }
    Gun* Active() const { return set->ActiveGun(); }
    Animator* Figure() const { return engine.Find("/Rig/Player")->GetComponent<Animator>(); }
    int Pose() const { return Figure()->GetInteger("playerCount"); }
    std::string FigureState() const { return Figure()->GetCurrentAnimatorStateInfo(0).name; }
    std::string AmmoText() const { return HUD::_instance->bulletsText->text; }
    // Crosshairs 1..3 as shown ("1") or hidden ("0").
    static std::string Crosshairs() {
        std::string s;
        const HUD* hud = HUD::_instance.get();
        for (const auto* c : {&hud->cursor1, &hud->cursor2, &hud->cursor3})
            s += (*c)->activeSelf() ? "1" : "0";
        return s;
    }
    int Shots() const { return static_cast<int>(ShotProbe::spawns.size()); }
    // Holds the fire button for `seconds` of unscaled time, then lets go.
    void Hold(double seconds) {
        set->Shoot();
        engine.Advance(seconds);
        set->StopShoot();
    }

    Engine engine;
    CurrentGunHandling* set = nullptr;
};

}  // namespace vx::testing
