#include "apps/vantorix/Narrator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <type_traits>

#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyShoot.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/HelicopterAi.h"
#include "game/enemies/JeepMovement.h"
#include "game/enemies/ShipTank.h"
#include "game/enemies/SpeedBoats.h"
#include "game/enemies/TrainMovement.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/play/TextTyper.h"
#include "game/play/Timer.h"
#include "game/ui/RandomlyActivate.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hit_Board.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Object.h"
#include "game/weapons/Hit_Rdx.h"
#include "game/weapons/Hit_Tank.h"
#include "game/weapons/QX_Bullet.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// While a typewriter types, the widget holds only the letters shown so far; the typewriter keeps
// the whole text from its first frame on.
std::string FullText(const Ref<Text>& text) {
    if (!text) return "";
    if (auto* typer = text->gameObject()->GetComponent<TextTyper>())
        if (!typer->message.empty()) return typer->message;
    return text->text;
}

std::string Quoted(const std::string& s) {
    return "\"" + Narrator::OneLine(s) + "\"";
}

bool IsResultScene(const std::string& name) {
    return name == "0_LevelCompleted" || name == "0_LevelFailed" || name == "0_Loading";
}

std::string Ammo(int left, int of) {
    return std::to_string(left) + "/" + std::to_string(of);
}

// A rifle or chain gun from its empty magazine to the bolt step that readies it again; the
// cycle passes through the ready state with nothing to fire while it waits for the refill.
bool Reloading(const Gun& gun) {
    return gun.gunState == Gun::ReloadStart || gun.gunState == Gun::Reloading ||
           gun.gunState == Gun::BoltStep || (gun.gunState == Gun::Ready && gun.AmmoIn <= 0);
}

// The zombie or machine that holds a muzzle: the nearest holder of a damage record or a machine's
// hit zone, else the muzzle's parent.
const GameObject* ShooterOf(const GameObject* muzzle) {
    for (const GameObject* g = muzzle; g; g = g->parent())
        if (g->GetComponent<DamageManager>() || g->GetComponent<Hit_Tank>() ||
            g->GetComponent<Hit_Helicopter>())
            return g;
    return muzzle->parent() ? muzzle->parent() : muzzle;
}

// A body of a RandomlyActivate group that the group hid when it picked another one.
bool NotPicked(const GameObject& body) {
    if (body.activeSelf() || !body.parent()) return false;
    const auto* pick = body.parent()->GetComponent<RandomlyActivate>();
    if (!pick) return false;
    const auto chosen = static_cast<size_t>(pick->randomObjectNumber);
    return chosen >= pick->allObjects.size() || pick->allObjects[chosen].get() != &body;
}

template <class Zone>
bool Blasted(const Zone& zone, int before) {
    if constexpr (std::is_same_v<Zone, Hit_Rdx>)
        return zone.objectBlasted;
    else
        return before > 0 && zone.objectHealth <= 0;
}

// The move tweens on an object that are not yet finished.
std::vector<Tween*> Moves(GameObject* object) {
    std::vector<Tween*> moves;
    for (Tween* t : Tweener::Tweens(object))
        if (t->kind() == TweenKind::move) moves.push_back(t);
    return moves;
}

template <class T>
bool Knows(const std::vector<T>& list, const Component* part) {
    return std::any_of(list.begin(), list.end(), [&](const T& t) { return t.part.get() == part; });
}

// The station's kill target, or -1 past the end of the list.
int StationTarget(const TrainMovement& train, int station) {
    if (station < 1 || station > static_cast<int>(train.allTargetList.size())) return -1;
    return train.allTargetList[static_cast<size_t>(station - 1)];
}

std::string StationCount(const TrainMovement& train, int station, int count) {
    const int target = StationTarget(train, station);
    return std::to_string(count) + (target >= 0 ? "/" + std::to_string(target) : "");
}

bool GunnerAlert(const Component& c) {
    if (auto* boat = dynamic_cast<const ShipTank*>(&c)) return boat->isAlert;
    return static_cast<const EnemyTank&>(c).isAlert;
}

// The tank's hit zone clears isActive when it blasts; the gun boat has no such flag of its own,
// so it counts as destroyed once its object is put away.
bool GunnerDown(const Component& c) {
    if (dynamic_cast<const ShipTank*>(&c)) return !c.gameObject()->activeSelf();
    return !static_cast<const EnemyTank&>(c).isActive;
}

}  // namespace

Narrator::Narrator(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

std::string Narrator::OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += " / ";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string Narrator::Number(double value) {
    if (!std::isfinite(value)) return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

void Narrator::Say(const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%7.2f] ", engine_.unscaledTime());
    out_ << stamp << line << "\n";
}

bool Narrator::Active(const Ref<GameObject>& g) {
    return g && g->activeInHierarchy();
}

int Narrator::PlayerPose(GameManager& gm) const {
    auto* anim = gm.mainPlayer ? gm.mainPlayer->GetComponent<Animator>() : nullptr;
    return anim ? anim->GetInteger("playerCount") : 0;
}

int Narrator::TargetOf(int area) const {
    const HelicopterManager* hm = HelicopterManager::_instance.get();
    if (!hm || area < 1 || area > static_cast<int>(hm->allTargetsList.size())) return 0;
    return hm->allTargetsList[static_cast<size_t>(area - 1)];
}

void Narrator::Poll() {
    NarrateScenes();
    // The controller counts as in charge once its scene has started; before that its HUD and
    // card still show as the scene file has them.
    GameManager* gm = GameManager::_instance.get();
    if (!gm) return;
    if (gm != gm_.get()) Begin(*gm);
    NarrateLevel(*gm);
}

void Narrator::NarrateScenes() {
    const auto& loads = engine_.sceneLoads();
    for (; scenesSeen_ < loads.size(); ++scenesSeen_) {
        const std::string& name = loads[scenesSeen_];
        Say("scene " + name);
        if (levelSceneSeen_ && endScene_.empty() && IsResultScene(name)) endScene_ = name;
    }
}

void Narrator::Begin(GameManager& gm) {
    gm_ = &gm;
    levelSceneSeen_ = true;
    endScene_.clear();
    const HelicopterManager* hm = HelicopterManager::_instance.get();
    std::string setup = "level " + std::to_string(LevelSelection::selectedLevel) + ": ";
    if (GameManager::istutorial || GameManager::istutorial2) setup += "tutorial, ";
    if (!gm.ActiveLevelRoot()) {
        setup += "no level root in this scene";
    } else if (hm) {
        setup += std::to_string(hm->allTargetsList.size()) + " combat areas, kill targets";
        for (size_t i = 0; i < hm->allTargetsList.size(); ++i)
            setup += (i ? ", " : " ") + std::to_string(hm->allTargetsList[i]);
    }
    setup += "; hurt per enemy hit " + Number(GameManager::PlayerHurtValueForEnemies);
    Say(setup);
    Say("intro title " + Quoted(FullText(gm.levelNameText)));
    Say("intro objective " + Quoted(FullText(gm.levelIntroText)));

    seen_ = Seen{};
    guns_ = GunsSeen{};
    shotsSeen_.clear();
    shots_ = grenades_ = 0;
    zombies_.clear();
    breakables_.clear();
    projectilesSeen_.clear();
    enemyShots_.clear();
    helis_.clear();
    gunners_.clear();
    boats_.clear();
    jeeps_.clear();
    trains_.clear();
    seen_.card = Active(gm.levelIntroObjects);
    seen_.continueShown = Active(gm.ContinueGameBtn);
    seen_.card2 = Active(gm.levelIntroObjects2);
    seen_.popup4 = Active(gm.level4Popup);
    seen_.hud = Active(gm._hud);
    seen_.started = hm && hm->isGameStarted;
    seen_.banner = Active(gm.victoryAnimation);
    seen_.area = gm.currentArea;
    seen_.kills = GameManager::enemiesKilled;
    seen_.headShots = GameManager::headShot;
    seen_.enemyCount = GameManager::EnemyCount;
    seen_.health = gm.playerHealth;
    seen_.over = PlayerPose(gm) == 27;
    seen_.countdown = gm.prelvlfail;
    seen_.complete = GameManager::isLevelComplete;
    seen_.failed = GameManager::isLevelFailed;
    Say("health " + Number(seen_.health));
}

void Narrator::NarrateLevel(GameManager& gm) {
    // Each flag: narrate the change, then remember it.
    auto change = [&](bool& was, bool now, const std::string& on, const std::string& off) {
        if (now == was) return;
        was = now;
        const std::string& line = now ? on : off;
        if (!line.empty()) Say(line);
    };

    change(seen_.continueShown, Active(gm.ContinueGameBtn), "intro continue button shown", "");
    change(seen_.card, Active(gm.levelIntroObjects), "intro card shown", "intro card closed");
    change(seen_.card2, Active(gm.levelIntroObjects2),
           "second card " + Quoted(FullText(gm.levelIntroText2)), "second card closed");
    change(seen_.popup4, Active(gm.level4Popup), "level 4 pop-up shown", "level 4 pop-up closed");
    const HelicopterManager* hm = HelicopterManager::_instance.get();
    change(seen_.started, hm && hm->isGameStarted, "helicopter sets off", "");

    if (gm.currentArea != seen_.area) {
        seen_.area = gm.currentArea;
        seen_.areaKills = 0;
        const int target = TargetOf(seen_.area);
        Say("area " + std::to_string(seen_.area) + " reached" +
            (target > 0 ? " (target " + std::to_string(target) + ")" : ""));
    }
    // Shots first: the attempt that empties a magazine still fires before the reload starts.
    const Scan scan = ScanObjects();
    NarrateShots(scan);
    NarrateGuns();
    NarrateBreakables(scan);
    NarrateZombies(scan);
    NarrateKills(gm);
    NarrateMachines(scan);
    NarrateEnemyFire(scan);

    if (gm.playerHealth != seen_.health) {
        const float was = seen_.health;
        seen_.health = gm.playerHealth;
        Say("health " + Number(seen_.health) +
            (seen_.health < was ? " (hurt " + Number(was - seen_.health) + ")" : ""));
    }
    const std::string left = " (health " + Number(gm.playerHealth) + ")";
    change(seen_.hud, Active(gm._hud), "hud shown", "hud hidden");
    change(seen_.complete, GameManager::isLevelComplete, "victory: level complete" + left, "");
    change(seen_.banner, Active(gm.victoryAnimation), "victory banner shown", "");
    // The death pose is set by the defeat sequence and by nothing else.
    change(seen_.over, PlayerPose(gm) == 27, "defeat: game over" + left, "");
    change(seen_.countdown, gm.prelvlfail, "continue offer: countdown running",
           "continue offer: countdown stopped");
    change(seen_.failed, GameManager::isLevelFailed, "defeat: level failed", "");
}

void Narrator::NarrateKills(GameManager& gm) {
    const int kills = GameManager::enemiesKilled;
    const int count = GameManager::EnemyCount;
    const int newKills = kills - seen_.kills;
    const int area = gm.currentArea;
    const int target = TargetOf(area);
    for (int i = 1; i <= newKills; ++i) {
        ++seen_.areaKills;
        std::string line = "kill " + std::to_string(seen_.kills + i);
        if (area > 0)
            line += " (area " + std::to_string(area) + ": " + std::to_string(seen_.areaKills) +
                    "/" + std::to_string(target) + ")";
        else
            line += " (no area reached yet)";
        Say(line);
    }
    // A met target restarts the area's count from 0 in the same call that counted the kill.
    if (area > 0 && count == 0 && (newKills > 0 || seen_.enemyCount > 0)) {
        const HelicopterManager* hm = HelicopterManager::_instance.get();
        const bool last = hm && area >= static_cast<int>(hm->allTargetsList.size());
        Say("target met in area " + std::to_string(area) + " (" + std::to_string(seen_.areaKills) +
            "/" + std::to_string(target) + ")" + (last ? ", the last area" : ""));
        seen_.areaKills = 0;
    }
    if (newKills != 0) seen_.kills = kills;
    seen_.enemyCount = count;
    if (GameManager::headShot != seen_.headShots) {
        seen_.headShots = GameManager::headShot;
        Say("head shots " + std::to_string(seen_.headShots));
    }
}

void Narrator::NarrateGuns() {
    const CurrentGunHandling* set = CurrentGunHandling::instance.get();
    if (!set) return;
    const int gun = set->selectedGun;
    if (guns_.gun >= 0 && gun != guns_.gun) {
        if (gun == CurrentGunHandling::kLauncher) {
            const Gun* launcher = set->GunAt(gun);
            Say("launcher taken" +
                (launcher ? " (" + std::to_string(launcher->AmmoIn) + " rounds)" : std::string()));
        } else {
            Say("gun " + std::to_string(gun) + " back in hand");
        }
        guns_.reloading = false;
    }
    if (guns_.gun >= 0 && guns_.canChange && !set->canChange) Say("launcher used up");
    guns_.gun = gun;
    guns_.canChange = set->canChange;

    const Gun* active = set->ActiveGun();
    if (!active || gun == CurrentGunHandling::kLauncher) return;
    const bool reloading = Reloading(*active);
    if (reloading && !guns_.reloading) Say("gun " + std::to_string(gun) + " reloads");
    if (!reloading && guns_.reloading)
        Say("gun " + std::to_string(gun) + " reloaded (" + Ammo(active->Clip, active->ClipSize) +
            ")");
    guns_.reloading = reloading;
}

Narrator::Scan Narrator::ScanObjects() const {
    // Exact types, compared by their descriptions: one pass instead of a search per type.
    const TypeInfo* shot = &TypeOf<QX_Bullet>();
    const TypeInfo* record = &TypeOf<DamageManager>();
    const TypeInfo* muzzle = &TypeOf<EnemyShoot>();
    const TypeInfo* body = &TypeOf<Rigidbody>();
    const TypeInfo* machines[] = {&TypeOf<HelicopterAi>(), &TypeOf<ShipTank>(),
                                  &TypeOf<EnemyTank>(),    &TypeOf<SpeedBoats>(),
                                  &TypeOf<JeepMovement>(), &TypeOf<TrainMovement>()};
    const TypeInfo* zones[] = {&TypeOf<Hit_Board>(), &TypeOf<Hit_Object>(), &TypeOf<Hit_Rdx>(),
                               &TypeOf<Hit_Tank>(), &TypeOf<Hit_Helicopter>()};
    Scan scan;
    for (GameObject* g : engine_.LiveObjects()) {
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components()) {
            const TypeInfo* t = &c->type();
            if (t == shot)
                scan.shots.push_back(g);
            else if (t == record)
                scan.records.push_back(c.get());
            else if (t == muzzle)
                scan.muzzles.push_back(c.get());
            else if (t == body)
                scan.bodies.push_back(g);
            else if (std::find(std::begin(zones), std::end(zones), t) != std::end(zones))
                scan.breakables.push_back(c.get());
            else if (std::find(std::begin(machines), std::end(machines), t) != std::end(machines))
                scan.machines.push_back(c.get());
        }
    }
    return scan;
}

void Narrator::NarrateShots(const Scan& scan) {
    std::erase_if(shotsSeen_, [](const Ref<GameObject>& s) { return !s; });
    const CurrentGunHandling* set = CurrentGunHandling::instance.get();
    const Gun* gun = set ? set->ActiveGun() : nullptr;
    for (GameObject* g : scan.shots) {
        if (std::any_of(shotsSeen_.begin(), shotsSeen_.end(),
                        [&](const Ref<GameObject>& s) { return s.get() == g; }))
            continue;
        shotsSeen_.emplace_back(g);
        if (g->name == QX_Bullet::kGrenadeCopyName) {
            Say("grenade " + std::to_string(++grenades_) +
                (gun ? ", " + std::to_string(gun->AmmoIn) + " left" : std::string()));
        } else {
            std::string line = "shot " + std::to_string(++shots_);
            if (set && gun)
                line += " from gun " + std::to_string(set->selectedGun) + " (" +
                        Ammo(gun->Clip, gun->ClipSize) + ")";
            Say(line);
        }
    }
}

void Narrator::NarrateZombies(const Scan& scan) {
    // Records already known: hit points lost, or gone (dead, hidden or removed).
    for (Tracked& z : zombies_) {
        if (z.done) continue;
        auto* record = static_cast<DamageManager*>(z.part.get());
        if (record && record->hp > 0 && NotPicked(*record->gameObject())) {
            z.done = true;  // an alternative body its group did not show
            continue;
        }
        const bool gone = !record || !record->gameObject()->activeSelf() || record->hp <= 0;
        if (!gone && !record->gameObject()->activeInHierarchy()) {
            z.done = true;  // left behind: the area's group was hidden
            continue;
        }
        if (gone) {
            z.done = true;
            Say(z.name + " is down");
        } else if (record->hp < z.health) {
            Say("hit " + z.name + " (hp " + std::to_string(record->hp) + ")");
        }
        if (record) z.health = record->hp;
    }
    // Records that started since the last poll; before it their hit points are not yet set.
    for (Component* c : scan.records) {
        auto* record = static_cast<DamageManager*>(c);
        if (!record->started()) continue;
        if (std::any_of(zombies_.begin(), zombies_.end(),
                        [&](const Tracked& t) { return t.part.get() == record; }))
            continue;
        zombies_.push_back({Ref<Component>(record), record->gameObject()->name, record->hp, false});
    }
}

void Narrator::NarrateEnemyFire(const Scan& scan) {
    std::erase_if(projectilesSeen_, [](const Ref<GameObject>& s) { return !s; });
    if (scan.muzzles.empty()) return;
    for (GameObject* g : scan.bodies) {
        if (std::any_of(projectilesSeen_.begin(), projectilesSeen_.end(),
                        [&](const Ref<GameObject>& s) { return s.get() == g; }))
            continue;
        // A muzzle's copy, told at the poll after its launch: the muzzle whose launch point is
        // nearest sent it.
        const EnemyShoot* from = nullptr;
        float nearest = 0;
        for (Component* c : scan.muzzles) {
            auto* m = static_cast<EnemyShoot*>(c);
            const GameObject* original = m->projectile.get();
            if (!original || g->name != original->name + "(Clone)") continue;
            const Transform* t = m->transform();
            const float d = Vector3::Distance(
                t->position() + t->forward() * EnemyShoot::kSpawnAhead, g->transform()->position());
            if (!from || d < nearest) {
                from = m;
                nearest = d;
            }
        }
        if (!from) continue;
        projectilesSeen_.emplace_back(g);
        const std::string path = ShooterOf(from->gameObject())->Path();
        auto it = std::find_if(enemyShots_.begin(), enemyShots_.end(),
                               [&](const auto& e) { return e.first == path; });
        if (it == enemyShots_.end()) it = enemyShots_.insert(enemyShots_.end(), {path, 0});
        Say("enemy fire from " + path + " (" + std::to_string(++it->second) + ")");
    }
}

void Narrator::NarrateMachines(const Scan& scan) {
    // Machines that started since the last poll; before that their flags are the scene's.
    for (Component* c : scan.machines) {
        if (!c->started()) continue;
        const std::string& name = c->gameObject()->name;
        if (auto* heli = dynamic_cast<HelicopterAi*>(c)) {
            if (Knows(helis_, c)) continue;
            // Compared with what its start set, as its first frame may already have moved on.
            helis_.push_back({Ref<Component>(c), false, true, 0, {}});
            if (heli->isActive) Say(name + " approaching");
        } else if (dynamic_cast<ShipTank*>(c) || dynamic_cast<EnemyTank*>(c)) {
            // Its start clears the alert; the frame's step may have raised it since.
            if (!Knows(gunners_, c)) gunners_.push_back({Ref<Component>(c), false, false});
        } else if (auto* boat = dynamic_cast<SpeedBoats*>(c)) {
            if (!Knows(boats_, c)) boats_.push_back({Ref<Component>(c), boat->currentWayPoint, 0});
        } else if (dynamic_cast<JeepMovement*>(c)) {
            if (Knows(jeeps_, c)) continue;
            jeeps_.push_back({Ref<Component>(c), false});
            Say(name + " appears");
        } else if (auto* train = dynamic_cast<TrainMovement*>(c)) {
            if (Knows(trains_, c)) continue;
            TrainSeen seen{Ref<Component>(c),
                           train->IsInvoking("ActivateTrain"),
                           train->IsInvoking("ActivateArea"),
                           train->currentArea,
                           TrainMovement::enemyCount,
                           {}};
            for (const auto& g : train->allEnemies) seen.groups.push_back(g && g->activeSelf());
            trains_.push_back(std::move(seen));
            Say("station " + std::to_string(train->currentArea) + ": " +
                StationCount(*train, train->currentArea, TrainMovement::enemyCount));
        }
    }
    // The train first: the groups it wakes hold the machines that start with them.
    NarrateTrains();
    NarrateHelicopters();
    NarrateGunners();
    NarrateBoats();
    NarrateJeeps();
}

void Narrator::NarrateHelicopters() {
    for (HeliSeen& h : helis_) {
        auto* heli = static_cast<HelicopterAi*>(h.part.get());
        if (!heli) continue;
        const std::string& name = heli->gameObject()->name;
        std::erase_if(h.moves, [](const Ref<Component>& m) { return !m; });
        // Every glide after the attack has begun crosses to the other station; the one before
        // it takes the helicopter from its approach into the first.
        for (Tween* t : Moves(heli->gameObject())) {
            if (std::any_of(h.moves.begin(), h.moves.end(),
                            [&](const Ref<Component>& m) { return m.get() == t; }))
                continue;
            h.moves.emplace_back(t);
            if (h.active && h.station > 0) {
                h.station = 3 - h.station;
                Say(name + " crosses to station " + std::to_string(h.station));
            }
        }
        if (heli->isReached && !h.reached && heli->isActive) {
            h.station = 1;
            Say(name + " at station 1, opens fire");
        }
        if (h.active && !heli->isActive) Say(name + " destroyed");
        h.reached = heli->isReached;
        h.active = heli->isActive;
    }
}

void Narrator::NarrateGunners() {
    for (GunnerSeen& g : gunners_) {
        const Component* c = g.part.get();
        if (!c) continue;
        const std::string& name = c->gameObject()->name;
        if (!g.alert && GunnerAlert(*c)) Say(name + " alerted, opens fire");
        g.alert = GunnerAlert(*c);
        if (!g.down && GunnerDown(*c)) {
            g.down = true;
            Say(name + " destroyed");
        }
    }
}

void Narrator::NarrateBoats() {
    // One line a lap, counted from the first waypoint the boat headed for.
    for (BoatSeen& b : boats_) {
        const auto* boat = static_cast<const SpeedBoats*>(b.part.get());
        const int n = boat ? static_cast<int>(boat->wayPointList.size()) : 0;
        if (n == 0) continue;
        const int from = b.waypoint >= 0 && b.waypoint < n ? b.waypoint : 0;
        const int steps = ((boat->currentWayPoint - from) % n + n) % n;
        for (int i = 0; i < steps; ++i)
            if (++b.reached > 1 && (b.reached - 1) % n == 0)
                Say(boat->gameObject()->name + " laps its loop (" +
                    std::to_string((b.reached - 1) / n) + ")");
        b.waypoint = boat->currentWayPoint;
    }
}

void Narrator::NarrateJeeps() {
    for (JeepSeen& j : jeeps_) {
        const auto* jeep = static_cast<const JeepMovement*>(j.part.get());
        if (!jeep || j.arrived || !jeep->target) continue;
        if (Vector3::Distance(jeep->transform()->position(), jeep->target->position()) > 1e-3f)
            continue;
        j.arrived = true;
        Say(jeep->gameObject()->name + " stops at " + jeep->target->gameObject()->name);
    }
}

void Narrator::NarrateTrains() {
    for (TrainSeen& s : trains_) {
        const auto* train = static_cast<const TrainMovement*>(s.part.get());
        if (!train) continue;
        if (s.alertDue && !train->IsInvoking("ActivateTrain")) Say("train alert raised");
        s.alertDue = train->IsInvoking("ActivateTrain");

        const bool moving = train->IsInvoking("ActivateArea");
        if (moving && !s.moving) {
            // The call that met the target reset the count: it stood at the target, or one
            // above the last count seen when kills during the last move had already met it.
            const int met = std::max(StationTarget(*train, s.area), s.count + 1);
            Say("station " + std::to_string(s.area) + ": " + StationCount(*train, s.area, met) +
                ", the helicopter moves to station " + std::to_string(s.area + 1));
            s.count = 0;
        }
        s.moving = moving;
        for (size_t i = 0; i < s.groups.size() && i < train->allEnemies.size(); ++i) {
            const GameObject* group = train->allEnemies[i].get();
            const bool on = group && group->activeSelf();
            if (on && !s.groups[i]) Say("group " + group->name + " activated");
            s.groups[i] = on;
        }
        const int count = TrainMovement::enemyCount;
        if (train->currentArea != s.area) {
            s.area = train->currentArea;
            s.count = count;
            const bool last = s.area >= static_cast<int>(train->allEnemies.size());
            Say("station " + std::to_string(s.area) + " begins (" +
                StationCount(*train, s.area, count) + ")" + (last ? ", the last station" : ""));
        }
        // During a move the kills count toward the station it goes to.
        if (count != s.count) {
            s.count = count;
            const int station = s.area + (moving ? 1 : 0);
            Say("station " + std::to_string(station) + ": " + StationCount(*train, station, count));
        }
    }
}

void Narrator::NarrateBreakables(const Scan& scan) {
    auto look = [&](auto* zone) {
        using Zone = std::remove_pointer_t<decltype(zone)>;
        auto it = std::find_if(breakables_.begin(), breakables_.end(),
                               [&](const Tracked& t) { return t.part.get() == zone; });
        if (it == breakables_.end()) {
            breakables_.push_back({Ref<Component>(zone), zone->gameObject()->name,
                                   zone->objectHealth, Blasted(*zone, 1)});
            return;
        }
        const std::string& name = zone->gameObject()->name;
        if (zone->objectHealth < it->health)
            Say("hit " + name + " (" + std::to_string(std::max(zone->objectHealth, 0)) + " left)");
        if (!it->done && Blasted(*zone, it->health)) {
            it->done = true;
            Say(name + (std::is_same_v<Zone, Hit_Board> ? " breaks" : " blasts"));
        }
        it->health = zone->objectHealth;
    };
    for (Component* c : scan.breakables) {
        if (auto* z = dynamic_cast<Hit_Board*>(c))
            look(z);
        else if (auto* o = dynamic_cast<Hit_Object*>(c))
            look(o);
        else if (auto* r = dynamic_cast<Hit_Rdx*>(c))
            look(r);
        else if (auto* t = dynamic_cast<Hit_Tank*>(c))
            look(t);
        else if (auto* h = dynamic_cast<Hit_Helicopter*>(c))
            look(h);
    }
}

void Narrator::Summary() {
    Say("final GameManager.enemiesKilled = " + std::to_string(GameManager::enemiesKilled));
    Say("final GameManager.headShot = " + std::to_string(GameManager::headShot));
    Say("final GameManager.levelReward = " + std::to_string(GameManager::levelReward));
    Say("final Timer.Minutes = " + Number(Timer::Minutes));
    Say("final Timer.Seconds = " + Number(Timer::Seconds));

    auto stored = [&](const std::string& name, SavedKeys::Type type) {
        if (!SavedKeys::Has(name)) return;
        std::string value;
        switch (type) {
            case SavedKeys::Type::Int:
                value = std::to_string(SavedKeys::Get(IntKey{name}));
                break;
            case SavedKeys::Type::Float:
                value = Number(SavedKeys::Get(FloatKey{name}));
                break;
            case SavedKeys::Type::String:
                value = Quoted(SavedKeys::Get(StringKey{name}));
                break;
        }
        Say("stored " + name + " = " + value);
    };
    for (const auto& key : SavedKeys::All()) stored(key.name, key.type);
    for (int n = 1; n <= 20; ++n) stored(SavedKeys::LevelStars(n).name, SavedKeys::Type::Int);
    for (int g = 0; g < 9; ++g) stored(SavedKeys::GunUnlocked(g).name, SavedKeys::Type::String);
}

}  // namespace vx
