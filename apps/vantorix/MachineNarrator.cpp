#include "apps/vantorix/MachineNarrator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "apps/vantorix/NarratorScan.h"
#include "apps/vantorix/NarratorVoice.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/HelicopterAi.h"
#include "game/enemies/JeepMovement.h"
#include "game/enemies/ShipTank.h"
#include "game/enemies/SpeedBoats.h"
#include "game/enemies/TrainMovement.h"
#include "platform/core/Core.h"
#include "platform/tween/Tweener.h"

namespace vx {

namespace {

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

MachineNarrator::MachineNarrator(NarratorVoice& voice) : voice_(voice) {}

void MachineNarrator::Narrate(const NarratorScan& scan) {
    // Machines that started since the last poll; before that their flags are the scene's.
    for (Component* c : scan.machines) {
        if (!c->started()) continue;
        const std::string& name = c->gameObject()->name;
        if (auto* heli = dynamic_cast<HelicopterAi*>(c)) {
            if (Knows(helis_, c)) continue;
            // Compared with what its start set, as its first frame may already have moved on.
            helis_.push_back({Ref<Component>(c), false, true, 0, {}});
            if (heli->isActive) voice_.Say(name + " approaching");
        } else if (dynamic_cast<ShipTank*>(c) || dynamic_cast<EnemyTank*>(c)) {
            // Its start clears the alert; the frame's step may have raised it since.
            if (!Knows(gunners_, c)) gunners_.push_back({Ref<Component>(c), false, false});
        } else if (auto* boat = dynamic_cast<SpeedBoats*>(c)) {
            if (!Knows(boats_, c)) boats_.push_back({Ref<Component>(c), boat->currentWayPoint, 0});
        } else if (dynamic_cast<JeepMovement*>(c)) {
            if (Knows(jeeps_, c)) continue;
            jeeps_.push_back({Ref<Component>(c), false});
            voice_.Say(name + " appears");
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
            voice_.Say("station " + std::to_string(train->currentArea) + ": " +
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

void MachineNarrator::NarrateHelicopters() {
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
                voice_.Say(name + " crosses to station " + std::to_string(h.station));
            }
        }
        if (heli->isReached && !h.reached && heli->isActive) {
            h.station = 1;
            voice_.Say(name + " at station 1, opens fire");
        }
        if (h.active && !heli->isActive) voice_.Say(name + " destroyed");
        h.reached = heli->isReached;
        h.active = heli->isActive;
    }
}

void MachineNarrator::NarrateGunners() {
    for (GunnerSeen& g : gunners_) {
        const Component* c = g.part.get();
        if (!c) continue;
        const std::string& name = c->gameObject()->name;
        if (!g.alert && GunnerAlert(*c)) voice_.Say(name + " alerted, opens fire");
        g.alert = GunnerAlert(*c);
        if (!g.down && GunnerDown(*c)) {
            g.down = true;
            voice_.Say(name + " destroyed");
        }
    }
}

void MachineNarrator::NarrateBoats() {
    // One line a lap, counted from the first waypoint the boat headed for.
    for (BoatSeen& b : boats_) {
        const auto* boat = static_cast<const SpeedBoats*>(b.part.get());
        const int n = boat ? static_cast<int>(boat->wayPointList.size()) : 0;
        if (n == 0) continue;
        const int from = b.waypoint >= 0 && b.waypoint < n ? b.waypoint : 0;
        const int steps = ((boat->currentWayPoint - from) % n + n) % n;
        for (int i = 0; i < steps; ++i)
            if (++b.reached > 1 && (b.reached - 1) % n == 0)
                voice_.Say(boat->gameObject()->name + " laps its loop (" +
                           std::to_string((b.reached - 1) / n) + ")");
        b.waypoint = boat->currentWayPoint;
    }
}

void MachineNarrator::NarrateJeeps() {
    for (JeepSeen& j : jeeps_) {
        const auto* jeep = static_cast<const JeepMovement*>(j.part.get());
        if (!jeep || j.arrived || !jeep->target) continue;
        if (Vector3::Distance(jeep->transform()->position(), jeep->target->position()) > 1e-3f)
            continue;
        j.arrived = true;
        voice_.Say(jeep->gameObject()->name + " stops at " + jeep->target->gameObject()->name);
    }
}

void MachineNarrator::NarrateTrains() {
    for (TrainSeen& s : trains_) {
        const auto* train = static_cast<const TrainMovement*>(s.part.get());
        if (!train) continue;
        if (s.alertDue && !train->IsInvoking("ActivateTrain")) voice_.Say("train alert raised");
        s.alertDue = train->IsInvoking("ActivateTrain");

        const bool moving = train->IsInvoking("ActivateArea");
        if (moving && !s.moving) {
            // The call that met the target reset the count: it stood at the target, or one
            // above the last count seen when kills during the last move had already met it.
            const int met = std::max(StationTarget(*train, s.area), s.count + 1);
            voice_.Say("station " + std::to_string(s.area) + ": " +
                       StationCount(*train, s.area, met) + ", the helicopter moves to station " +
                       std::to_string(s.area + 1));
            s.count = 0;
        }
        s.moving = moving;
        for (size_t i = 0; i < s.groups.size() && i < train->allEnemies.size(); ++i) {
            const GameObject* group = train->allEnemies[i].get();
            const bool on = group && group->activeSelf();
            if (on && !s.groups[i]) voice_.Say("group " + group->name + " activated");
            s.groups[i] = on;
        }
        const int count = TrainMovement::enemyCount;
        if (train->currentArea != s.area) {
            s.area = train->currentArea;
            s.count = count;
            const bool last = s.area >= static_cast<int>(train->allEnemies.size());
            voice_.Say("station " + std::to_string(s.area) + " begins (" +
                       StationCount(*train, s.area, count) + ")" +
                       (last ? ", the last station" : ""));
        }
        // During a move the kills count toward the station it goes to.
        if (count != s.count) {
            s.count = count;
            const int station = s.area + (moving ? 1 : 0);
            voice_.Say("station " + std::to_string(station) + ": " +
                       StationCount(*train, station, count));
        }
    }
}

}  // namespace vx
