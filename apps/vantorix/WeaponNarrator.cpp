/*
 * Turns weapon and damage state into lines by comparing each poll with what earlier polls
 * remembered. NarratePlayerFire works through one NarratorScan for new shots, gun changes and
 * reloads, then hits on breakables and zombies; NarrateEnemyFire matches projectiles to the
 * muzzles that sent them. The lists of things seen hold Refs, so object identity decides what is
 * new, and an entry marked done is not told as down or blasted again. Several hits between two
 * polls come out as one line with the latest health.
 */
#include "apps/vantorix/WeaponNarrator.h"

#include <algorithm>
#include <type_traits>

#include "apps/vantorix/NarratorScan.h"
#include "apps/vantorix/NarratorVoice.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyShoot.h"
#include "game/ui/RandomlyActivate.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hit_Board.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Object.h"
#include "game/weapons/Hit_Rdx.h"
#include "game/weapons/Hit_Tank.h"
#include "game/weapons/QX_Bullet.h"
#include "platform/core/Core.h"

namespace vx {

namespace {

std::string Ammo(int left, int of) {
    return std::to_string(left) + "/" + std::to_string(of);
}

// A rifle or chain gun from its empty magazine to the bolt step that readies it again; the
// cycle passes through the ready state with nothing to fire while it waits for the refill.
bool Reloading(const Gun& gun) {
    // Without the last test, passing through Ready with an empty magazine would look like the end
    // of the reload, and NarrateGuns would tell it as reloaded too early.
    return gun.gunState == Gun::ReloadStart || gun.gunState == Gun::Reloading ||
           gun.gunState == Gun::BoltStep || (gun.gunState == Gun::Ready && gun.AmmoIn <= 0);
}

// The zombie or machine that holds a muzzle: the nearest holder of a damage record or a machine's
// hit zone, else the muzzle's parent.
const GameObject* ShooterOf(const GameObject* muzzle) {
    // The walk starts at the muzzle itself, so a muzzle that carries one of these components is
    // its own shooter.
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
    // The cast turns a negative index into a huge one, so the single size test below covers both
    // ends of the range. An index that points at no object means this body was not picked.
    const auto chosen = static_cast<size_t>(pick->randomObjectNumber);
    return chosen >= pick->allObjects.size() || pick->allObjects[chosen].get() != &body;
}

// Hit_Rdx carries its own flag; the other zones blast when health crosses from above zero to zero
// or less. Going from 20 to -5 counts, while -5 to -10 does not, because before is no longer
// positive.
template <class Zone>
bool Blasted(const Zone& zone, int before) {
    if constexpr (std::is_same_v<Zone, Hit_Rdx>)
        return zone.objectBlasted;
    else
        return before > 0 && zone.objectHealth <= 0;
}

}  // namespace

WeaponNarrator::WeaponNarrator(NarratorVoice& voice) : voice_(voice) {}

void WeaponNarrator::NarratePlayerFire(const NarratorScan& scan) {
    // Shots first: the attempt that empties a magazine still fires before the reload starts.
    NarrateShots(scan);
    NarrateGuns();
    NarrateBreakables(scan);
    NarrateZombies(scan);
}

void WeaponNarrator::NarrateShots(const NarratorScan& scan) {
    // Refs whose object is gone are dropped first, so the list stays as short as the number of
    // shots still alive.
    std::erase_if(shotsSeen_, [](const Ref<GameObject>& s) { return !s; });
    const CurrentGunHandling* set = CurrentGunHandling::instance.get();
    // This is the gun in hand at the poll, and its ammunition is read now, so the counts in the
    // line are those left after the shot. With no active gun the line carries the number alone.
    const Gun* gun = set ? set->ActiveGun() : nullptr;
    for (GameObject* g : scan.shots) {
        if (std::any_of(shotsSeen_.begin(), shotsSeen_.end(),
                        [&](const Ref<GameObject>& s) { return s.get() == g; }))
            continue;
        shotsSeen_.emplace_back(g);
        if (g->name == QX_Bullet::kGrenadeCopyName) {
            voice_.Say("grenade " + std::to_string(++grenades_) +
                       (gun ? ", " + std::to_string(gun->AmmoIn) + " left" : std::string()));
        } else {
            std::string line = "shot " + std::to_string(++shots_);
            if (set && gun)
                line += " from gun " + std::to_string(set->selectedGun) + " (" +
                        Ammo(gun->Clip, gun->ClipSize) + ")";
            voice_.Say(line);
        }
    }
}

void WeaponNarrator::NarrateGuns() {
    const CurrentGunHandling* set = CurrentGunHandling::instance.get();
    if (!set) return;
    const int gun = set->selectedGun;
    // The first look only records the gun, since -1 means there is nothing to compare with.
    if (guns_.gun >= 0 && gun != guns_.gun) {
        if (gun == CurrentGunHandling::kLauncher) {
            const Gun* launcher = set->GunAt(gun);
            voice_.Say(
                "launcher taken" +
                (launcher ? " (" + std::to_string(launcher->AmmoIn) + " rounds)" : std::string()));
        } else {
            voice_.Say("gun " + std::to_string(gun) + " back in hand");
        }
        // The reload state belongs to the gun just put away. Left set, it would make the next gun
        // be told as reloaded without having reloaded.
        guns_.reloading = false;
    }
    if (guns_.gun >= 0 && guns_.canChange && !set->canChange) voice_.Say("launcher used up");
    // Stored only after the comparisons above, which need the values of the previous poll.
    guns_.gun = gun;
    guns_.canChange = set->canChange;

    const Gun* active = set->ActiveGun();
    if (!active || gun == CurrentGunHandling::kLauncher) return;
    const bool reloading = Reloading(*active);
    if (reloading && !guns_.reloading) voice_.Say("gun " + std::to_string(gun) + " reloads");
    if (!reloading && guns_.reloading)
        voice_.Say("gun " + std::to_string(gun) + " reloaded (" +
                   Ammo(active->Clip, active->ClipSize) + ")");
    guns_.reloading = reloading;
}

void WeaponNarrator::NarrateBreakables(const NarratorScan& scan) {
    auto look = [&](auto* zone) {
        using Zone = std::remove_pointer_t<decltype(zone)>;
        auto it = std::find_if(breakables_.begin(), breakables_.end(),
                               [&](const Tracked& t) { return t.part.get() == zone; });
        if (it == breakables_.end()) {
            // A zone met for the first time is recorded in silence. Passing 1 as the earlier
            // health marks one that is already at zero as done, so it is not told as blasting now.
            breakables_.push_back({Ref<Component>(zone), zone->gameObject()->name,
                                   zone->objectHealth, Blasted(*zone, 1)});
            return;
        }
        const std::string& name = zone->gameObject()->name;
        // Health can drop below zero, so the line clamps it: from 30 to -10 it says 0 left, and
        // the blast line follows.
        if (zone->objectHealth < it->health)
            voice_.Say("hit " + name + " (" + std::to_string(std::max(zone->objectHealth, 0)) +
                       " left)");
        if (!it->done && Blasted(*zone, it->health)) {
            it->done = true;
            voice_.Say(name + (std::is_same_v<Zone, Hit_Board> ? " breaks" : " blasts"));
        }
        // Stored whether health fell or rose, so the next hit is measured from the present value.
        it->health = zone->objectHealth;
    };
    // The scan holds these exact types, so the description tells which one each is.
    for (Component* c : scan.breakables) {
        // Comparing descriptions matches the exact type only, which is what makes each static_cast
        // below valid; a component of another type is passed over.
        const TypeInfo* t = &c->type();
        if (t == &TypeOf<Hit_Board>())
            look(static_cast<Hit_Board*>(c));
        else if (t == &TypeOf<Hit_Object>())
            look(static_cast<Hit_Object*>(c));
        else if (t == &TypeOf<Hit_Rdx>())
            look(static_cast<Hit_Rdx*>(c));
        else if (t == &TypeOf<Hit_Tank>())
            look(static_cast<Hit_Tank*>(c));
        else if (t == &TypeOf<Hit_Helicopter>())
            look(static_cast<Hit_Helicopter*>(c));
    }
}

void WeaponNarrator::NarrateZombies(const NarratorScan& scan) {
    // Records already known: hit points lost, or gone (dead, hidden or removed).
    for (Tracked& z : zombies_) {
        if (z.done) continue;
        auto* record = static_cast<DamageManager*>(z.part.get());
        // Must come before the gone test: a body its group switched off is inactive with hit
        // points left, and would otherwise be told as down.
        if (record && record->hp > 0 && NotPicked(*record->gameObject())) {
            z.done = true;  // an alternative body its group did not show
            continue;
        }
        // The null test comes first because the other two read through record. activeSelf is the
        // body's own switch, so a body hidden through its parent is not counted as gone here but
        // dropped by the next test.
        const bool gone = !record || !record->gameObject()->activeSelf() || record->hp <= 0;
        if (!gone && !record->gameObject()->activeInHierarchy()) {
            z.done = true;  // left behind: the area's group was hidden
            continue;
        }
        // Down takes the place of the hit line: a fall from 100 to 60 is told as a hit with hp 60,
        // and one from 60 to 0 only as down.
        if (gone) {
            z.done = true;
            voice_.Say(z.name + " is down");
        } else if (record->hp < z.health) {
            voice_.Say("hit " + z.name + " (hp " + std::to_string(record->hp) + ")");
        }
        // The record may have been removed, in which case there is no health left to store.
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

void WeaponNarrator::NarrateEnemyFire(const NarratorScan& scan) {
    std::erase_if(projectilesSeen_, [](const Ref<GameObject>& s) { return !s; });
    // A projectile is told only with a shooter, so without muzzles there is nothing to match.
    if (scan.muzzles.empty()) return;
    for (GameObject* g : scan.bodies) {
        if (std::any_of(projectilesSeen_.begin(), projectilesSeen_.end(),
                        [&](const Ref<GameObject>& s) { return s.get() == g; }))
            continue;
        // A muzzle's copy, told at the poll after its launch: the muzzle whose launch point is
        // nearest sent it.
        const EnemyShoot* from = nullptr;
        // Holds the distance of the best muzzle so far and means nothing while from is null, which
        // is why the test below accepts the first candidate at any distance.
        float nearest = 0;
        for (Component* c : scan.muzzles) {
            auto* m = static_cast<EnemyShoot*>(c);
            const GameObject* original = m->projectile.get();
            // Only muzzles that launch this kind of projectile compete, told by the (Clone) suffix
            // that a copy carries after the name of its original.
            if (!original || g->name != original->name + "(Clone)") continue;
            const Transform* t = m->transform();
            // Measured from the launch point, kSpawnAhead in front of the muzzle. With two
            // matching muzzles at distances 0.5 and 6, the one at 0.5 is taken as the sender.
            const float d = Vector3::Distance(
                t->position() + t->forward() * EnemyShoot::kSpawnAhead, g->transform()->position());
            if (!from || d < nearest) {
                from = m;
                nearest = d;
            }
        }
        // A body that matches no muzzle is not remembered, so it is looked at again at the next
        // poll.
        if (!from) continue;
        projectilesSeen_.emplace_back(g);
        // Counting by the shooter's path lets several muzzles on one machine share a single count.
        const std::string path = ShooterOf(from->gameObject())->Path();
        auto it = std::find_if(enemyShots_.begin(), enemyShots_.end(),
                               [&](const auto& e) { return e.first == path; });
        // A new shooter enters with 0, and the increment in the line below makes its first shot
        // number 1.
        if (it == enemyShots_.end()) it = enemyShots_.insert(enemyShots_.end(), {path, 0});
        voice_.Say("enemy fire from " + path + " (" + std::to_string(++it->second) + ")");
    }
}

}  // namespace vx
