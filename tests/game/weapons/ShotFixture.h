#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/DamageManager.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/QX_Bullet.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenTexture.h"

namespace vx::testing {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

// A world for shots: the game's own shot, zombie and target templates placed in code, a
// shooter at the origin looking along +z, and optionally a weapon set and a level controller
// with an area target.
class ShotFixture : public ::testing::Test {
  protected:
    ShotFixture() {
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    }

    GameObject* FromTemplate(const std::string& file, Vector3 at,
                             Quaternion rot = Quaternion::identity()) {
        GameObject* g = engine.Instantiate(engine.GetPrefab(file), at, rot);
        EXPECT_NE(g, nullptr) << file;
        return g;
    }
    // A zombie standing at `at`, facing the shooter.
    GameObject* Zombie(Vector3 at) {
        return FromTemplate("templates/ZombieBody.json", at, Quaternion::Euler(0, 180, 0));
    }
    static DamageManager* Record(GameObject* zombie) {
        return zombie->GetComponent<DamageManager>();
    }
    static ScreenTexture* Bar(GameObject* zombie) { return Record(zombie)->healthBar.get(); }

    // A shot as a gun fires it: a copy of the template at the muzzle, facing along the aim.
    QX_Bullet* Fire(Vector3 from = {}, Vector3 dir = Vector3::forward(),
                    const std::string& file = "templates/QX_Bullet.json") {
        GameObject* g = FromTemplate(file, from, Quaternion::LookRotation(dir));
        return g ? g->GetComponent<QX_Bullet>() : nullptr;
    }
    // Fires and lets the shot live out its first frames.
    QX_Bullet* FireAndStep(Vector3 from = {}, Vector3 dir = Vector3::forward(), int frames = 2) {
        QX_Bullet* b = Fire(from, dir);
        engine.Step(frames);
        return b;
    }

    // A plain static box without a hit zone.
    BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size = Vector3::one(),
                     const std::string& tag = "Untagged") {
        GameObject* g = engine.CreateObject(name);
        g->tag = tag;
        g->transform()->SetPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // The scene's weapon set with `gun` active, as the hit zones read it when they start.
    CurrentGunHandling* Guns(int gun) {
        GameObject* g = engine.CreateObject("Guns");
        auto* guns = g->AddComponent<CurrentGunHandling>();
        engine.Step();
        guns->selectedGun = gun;
        return guns;
    }

    // A level controller in combat area 1, whose kill target is `target`.
    GameManager* Level(std::vector<int> targets) {
        GameObject* root = engine.CreateObject("Level");
        auto* hm = root->AddComponent<HelicopterManager>();
        auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        engine.Step();
        hm->allTargetsList = std::move(targets);
        HelicopterManager::_instance = hm;
        gm->currentArea = 1;
        return gm;
    }

    // Steps until the zones have read the gun and their bar step.
    void SettleZones() { engine.Advance(0.6); }

    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* g : engine.LiveObjects())
            if (g->name == name) ++n;
        return n;
    }

    Engine engine;
};

}  // namespace vx::testing
