#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/BodyRotateSegmentEnemy.h"
#include "game/enemies/EnemyShoot.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {

// The test content dir, which holds the zombies' pose graphs.
inline EngineConfig ZombieContentConfig() {
    EngineConfig c;
    c.contentDir = std::string(VX_SOURCE_DIR) + "/tests/game/enemies/content";
    return c;
}

struct GunSound {
    std::string name;
    float length;
};

// What a zombie built in code needs around it: a level controller and HUD to take its hurts, a
// player where its muzzles aim, and the sound objects its guns play (silent until played).
class ZombieLevelFixture : public EnemyFixture {
  public:
    ZombieLevelFixture(EngineConfig config, Vector3 playerAt,
                       std::initializer_list<GunSound> sounds)
        : EnemyFixture(std::move(config)) {
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        engine.CreateObject("HUD")->AddComponent<HUD>();
        GameObject* player = engine.CreateObject("PlayerPosition");
        player->tag = EnemyShoot::kPlayerTag;
        player->transform()->SetPosition(playerAt);
        for (const GunSound& s : sounds) {
            auto* source = engine.CreateObject(s.name)->AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->clip = std::make_shared<AudioClip>(s.name, s.length);
        }
    }

    GameManager* gm = nullptr;
};

// A zombie level with a frame-by-frame record of what a zombie does: animator states entered
// (each by its own trigger), projectiles launched from the `projectile` template, hurts and gun
// sounds, each with the game time it happened at.
class ZombieRecorder : public ZombieLevelFixture {
  public:
    static constexpr float kHurt = 4;
    static constexpr double kTol = 1e-3;

    ZombieRecorder(Vector3 playerAt, std::initializer_list<GunSound> sounds,
                   const std::string& projectile)
        : ZombieLevelFixture(ZombieContentConfig(), playerAt, sounds),
          bolt(Template(projectile)),
          launched_(projectile + "(Clone)"),
          counted_(projectile + "(Counted)") {}

    // A zombie body at `at` facing `yaw` with the pose graph `controller`, a muzzle that fires
    // `bolt` and a disabled body rotator; the caller adds the behaviour.
    GameObject* ZombieBody(const std::string& name, const std::string& controller, Vector3 at = {},
                           float yaw = 0) {
        GameObject* body = engine.CreateObject(name);
        body->transform()->SetPosition(at);
        body->transform()->SetEulerAngles({0, yaw, 0});
        auto* graph = body->AddComponent<Animator>();
        graph->controller = controller;
        animator = graph;
        engine.CreateObject("Muzzle", body)->AddComponent<EnemyShoot>()->projectile = bolt;
        auto* spine = engine.CreateObject("Spine", body)->AddComponent<BodyRotateSegmentEnemy>();
        spine->SetEnabled(false);
        rotator = spine;
        return body;
    }
    Transform* Point(Vector3 at, float yaw = 0) {
        GameObject* p = engine.CreateObject("Point");
        p->transform()->SetPosition(at);
        p->transform()->SetEulerAngles({0, yaw, 0});
        return p->transform();
    }

    // First frame: every component has started; then the level's hurt value and a health that
    // lasts through long runs.
    void Begin() {
        engine.Step();
        GameManager::PlayerHurtValueForEnemies = kHurt;
        gm->playerHealth = 100000;
        health_ = gm->playerHealth;
        if (auto* audio = engine.system<AudioSystem>()) audio->ClearEvents();
        events.clear();
    }
    void Alert() {
        GameManager::sendAlert = true;
        Run(0);
    }
    // Whole frames, at least one, recorded.
    void Run(double seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Frames until `done` holds (true) or `limit` seconds pass (false).
    template <class F>
    bool RunUntil(F done, double limit) {
        for (int i = 0; i < limit * 60; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

    std::vector<double> Times(const std::string& what) const {
        auto it = events.find(what);
        return it == events.end() ? std::vector<double>{} : it->second;
    }
    size_t Count(const std::string& what) const { return Times(what).size(); }
    // Events strictly between the two times.
    size_t CountBetween(const std::string& what, double from, double to) const {
        size_t n = 0;
        for (double t : Times(what))
            if (t > from + kTol && t < to - kTol) ++n;
        return n;
    }
    // Events at `from` or after, before `to`.
    size_t CountFrom(const std::string& what, double from, double to) const {
        size_t n = 0;
        for (double t : Times(what))
            if (t >= from - kTol && t < to - kTol) ++n;
        return n;
    }
    // The times relative to `origin` (at most `n` of them, from the `first` recorded), rounded to
    // the millisecond for comparing with a schedule.
    std::vector<double> From(const std::string& what, double origin, size_t first = 0,
                             size_t n = std::numeric_limits<size_t>::max()) const {
        std::vector<double> out;
        const std::vector<double> all = Times(what);
        for (size_t i = first; i < all.size() && out.size() < n; ++i) {
            if (all[i] < origin - kTol) continue;
            out.push_back(std::round((all[i] - origin) * 1000) / 1000);
        }
        return out;
    }
    double Now() const { return engine.time(); }

    Ref<Animator> animator;
    Ref<BodyRotateSegmentEnemy> rotator;
    Prefab bolt;
    // By kind: "damage" (one per kHurt lost), the animator state's name, "projectile", and each
    // gun sound under both "sound" and "sound <source path>".
    std::map<std::string, std::vector<double>> events;

  private:
    void Frame() {
        engine.Step();
        const double now = engine.time();
        const float lost = health_ - gm->playerHealth;
        health_ = gm->playerHealth;
        for (int i = 0; i < static_cast<int>(std::lround(lost / kHurt)); ++i)
            events["damage"].push_back(now);
        if (animator) {
            const AnimatorStateInfo s = animator->GetCurrentAnimatorStateInfo(0);
            if (s.normalizedTime == 0 && !s.IsName("stand")) events[s.name].push_back(now);
        }
        for (GameObject* g : engine.LiveObjects())
            if (g->name == launched_) {
                g->name = counted_;
                events["projectile"].push_back(now);
            }
        if (auto* audio = engine.system<AudioSystem>()) {
            for (const AudioEvent& e : audio->events())
                if (e.kind == "play") {
                    events["sound"].push_back(now);
                    events["sound " + e.source].push_back(now);
                }
            audio->ClearEvents();
        }
    }

    std::string launched_, counted_;
    float health_ = 0;
};

}  // namespace vx::testing
