/*
 * Loads the level scene into a private engine and returns one message for each problem found in
 * its level roots, taking the live objects for the values and the raw JSON only for the place to
 * name. Run starts the engine and hands it to a Checker, which first works out the shot's reach,
 * then goes root by root and area by area, and into the train's stations at the last area. FileMap
 * turns an object's path into a JSON pointer, once for the scene and once for each population
 * file. PointsOf and Fielded read the zombies: where they can be, and how many count. Checks
 * append to one shared error list and mostly carry on after a problem, so a single run can report
 * many.
 */
#include "apps/vantorix/LevelRootCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "apps/vantorix/PlaySession.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHideShoot.h"
#include "game/enemies/EnemyHiding.h"
#include "game/enemies/EnemyMachineGun.h"
#include "game/enemies/EnemyPatrol.h"
#include "game/enemies/EnemyShotGun.h"
#include "game/enemies/EnemyWayPoints.h"
#include "game/enemies/OnDestroyEnemy.h"
#include "game/enemies/TrainMovement.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/ui/RandomlyActivate.h"
#include "game/weapons/Gun.h"
#include "game/weapons/QX_Bullet.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Core.h"

namespace vx {

namespace {

using nlohmann::json;

// Serves both as the expected length of the root list and as the loop's upper bound, so extra
// roots past it are reported by count but not looked into.
constexpr int kLevels = 20;
// What the autopilot keeps beyond the short ray before it fires.
constexpr float kRootReachMargin = 0.5f;
// A route ends where the helicopter takes its hover pose.
constexpr float kRouteEndTolerance = 1.0f;

// One decimal is enough for a message: 12.34 becomes "12.3". The comparisons use the unrounded
// values, so a printed distance can look equal to its limit.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Area 1 has no number in its key: 1 gives "wayPointList", 2 gives "wayPointListArea2". The result
// has to match the key as written in the content, or Field falls back to the component's entry.
std::string RouteField(int k) {
    return k == 1 ? "wayPointList" : "wayPointListArea" + std::to_string(k);
}

// Unlike the routes, the first area is numbered too: 1 gives "area1TweenObj".
std::string HoverField(int k) {
    return "area" + std::to_string(k) + "TweenObj";
}

// Where the objects of one content file are written, by their paths.
class FileMap {
  public:
    // The scene flag decides where a path's first name is looked for: among the entries of
    // "objects" in a scene, or at the document's top in a template.
    FileMap(Engine& engine, std::string file, bool scene)
        : engine_(engine), file_(std::move(file)), scene_(scene) {
        // A failed parse leaves doc_ null. Walk then finds nothing and returns an empty pointer,
        // so messages can still be built.
        try {
            doc_ = ContentLoader::ParseFile(engine_.ContentPath(file_), file_);
        } catch (const ContentError&) {
            // The content check names the file; pointers fall back to the file's top.
        }
    }

    const std::string& file() const { return file_; }

    // The JSON pointer of the entry that writes the object at `path`, or of the deepest entry on
    // the way: what a template instance brings is written in its template.
    std::string Object(const std::string& path) const { return Walk(path).pointer; }

    // The component's entry (the first of its type) on the object's, or the object's.
    std::string Component(const std::string& path, const std::string& type) const {
        // An incomplete walk has stopped at an ancestor, whose components belong to a different
        // object. Its pointer is returned as it is rather than searched for the type.
        const Found f = Walk(path);
        if (!f.complete || !f.entry || !f.entry->contains("components")) return f.pointer;
        const json& list = (*f.entry)["components"];
        // The position in the array becomes the last part of the pointer, so the third component
        // of "/objects/4" is "/objects/4/components/2".
        for (size_t i = 0; list.is_array() && i < list.size(); ++i)
            if (list[i].is_object() && list[i].value("type", "") == type)
                return f.pointer + "/components/" + std::to_string(i);
        // Reached when the list has no such component, or is not an array; the object's own entry
        // is then the closest place to name.
        return f.pointer;
    }

    // The field in the component's entry; the component's entry when the field is not written.
    std::string Field(const std::string& path, const std::string& type,
                      const std::string& field) const {
        // The component's pointer can be empty, which in JSON pointer terms means the whole
        // document. The is_object test below keeps a document that failed to parse from being
        // searched for the field.
        const std::string c = Component(path, type);
        const json::json_pointer p(c);
        if (doc_.contains(p) && doc_.at(p).is_object() && doc_.at(p).contains(field))
            return c + "/" + field;
        return c;
    }

    // The error is built only for its text and is not thrown, so these messages have the same form
    // as those of the content loader. The text is copied into the returned string before the
    // temporary goes away.
    std::string Message(const std::string& pointer, const std::string& what) const {
        return ContentError(file_, pointer, what).what();
    }

  private:
    // The entry points into doc_, so it is usable only while the FileMap lives and doc_ stays
    // unchanged. An empty pointer alone does not mean failure: a template's root also has one,
    // with its entry set.
    struct Found {
        std::string pointer;
        const json* entry = nullptr;
        bool complete = false;
    };

    // An entry's name: its own, or its template's root's.
    std::string NameOf(const json& entry) const {
        // A name written on the instance wins over its template's, so the template is opened only
        // when the instance has none.
        if (entry.contains("name") && entry["name"].is_string()) return entry["name"];
        if (!entry.contains("template") || !entry["template"].is_string()) return "";
        const std::string t = entry["template"];
        // Many entries can share one template, and this lookup keeps its file from being parsed
        // again for each of them.
        auto it = templateNames_.find(t);
        if (it != templateNames_.end()) return it->second;
        std::string name;
        // Only the template's own root is asked for a name; if that root takes its name from a
        // further template, the result is empty.
        try {
            const json root = ContentLoader::ParseFile(engine_.ContentPath(t), t);
            if (root.is_object() && root.contains("name") && root["name"].is_string())
                name = root["name"];
        } catch (const ContentError&) {
        }
        // The empty name is stored too, so a template that cannot be read or has no name is tried
        // once and not at each later lookup.
        templateNames_[t] = name;
        return name;
    }

    // Follows the path name by name and builds the pointer from the indices it matches. For
    // "/A/B", with A fourth among the scene's objects and B its first child, the result is
    // "/objects/3/children/0". Where siblings share a name, the first one is taken.
    Found Walk(const std::string& path) const {
        std::vector<std::string> names;
        for (size_t at = 0; at < path.size();) {
            const size_t next = path.find('/', at);
            const std::string part =
                path.substr(at, next == std::string::npos ? std::string::npos : next - at);
            // Dropping empty parts makes a leading, trailing or doubled slash harmless: "/A//B/"
            // gives the same two names as "A/B".
            if (!part.empty()) names.push_back(part);
            if (next == std::string::npos) break;
            at = next + 1;
        }
        Found f;
        if (names.empty() || !doc_.is_object()) return f;
        size_t n = 0;
        if (scene_) {
            // The contains test has to come first, because the constant operator[] of the JSON
            // library must not be used with a key that is absent.
            const json* objects = doc_.contains("objects") ? &doc_["objects"] : nullptr;
            for (size_t i = 0; objects && objects->is_array() && i < objects->size(); ++i)
                if (NameOf((*objects)[i]) == names[0]) {
                    f.entry = &(*objects)[i];
                    f.pointer = "/objects/" + std::to_string(i);
                    break;
                }
        } else if (NameOf(doc_) == names[0]) {
            // The pointer stays empty here, since a template's root is the document itself; its
            // children then start at "/children/0".
            f.entry = &doc_;
        }
        // Not even the first name matched, so the result has no entry and the pointer names the
        // file's top.
        if (!f.entry) return f;
        for (n = 1; n < names.size(); ++n) {
            const json* children =
                f.entry->contains("children") ? &(*f.entry)["children"] : nullptr;
            const json* child = nullptr;
            size_t at = 0;
            for (size_t i = 0; children && children->is_array() && i < children->size(); ++i)
                if (NameOf((*children)[i]) == names[n]) {
                    child = &(*children)[i];
                    at = i;
                    break;
                }
            // Leaving the loop early keeps n below the number of names, which marks the walk as
            // incomplete while the entry and pointer stay at the deepest match.
            if (!child) break;
            f.entry = child;
            f.pointer += "/children/" + std::to_string(at);
        }
        f.complete = n == names.size();
        return f;
    }

    Engine& engine_;
    std::string file_;
    bool scene_;
    json doc_;
    // Mutable because NameOf fills it during lookups that are otherwise constant.
    mutable std::map<std::string, std::string> templateNames_;
};

// Every point a zombie stands on or walks, runs or glides to, with the zombie itself first.
std::vector<const Transform*> PointsOf(const GameObject& z) {
    // The zombie's own transform must stay first in spirit and in the list: Beyond tells it from
    // the others by comparing pointers. The pointers are borrowed from the loaded scene or
    // template, and a point listed by two components appears twice.
    std::vector<const Transform*> points{z.transform()};
    // Unset references are skipped here, so the fields below can be added without a test of their
    // own.
    auto add = [&](const Ref<Transform>& t) {
        if (t) points.push_back(t.get());
    };
    auto addAll = [&](const std::vector<Ref<Transform>>& list) {
        for (const auto& t : list) add(t);
    };
    auto addObject = [&](const Ref<GameObject>& g) {
        if (g) points.push_back(g->transform());
    };
    if (auto* p = z.GetComponent<EnemyPatrol>()) {
        add(p->target1);
        add(p->target2);
    }
    if (auto* r = z.GetComponent<Enemy>()) add(r->target);
    if (auto* r = z.GetComponent<EnemyHideShoot>()) add(r->target);
    // Its target matters only when it is set to run; otherwise it stays where it stands, which the
    // first point already covers.
    if (auto* m = z.GetComponent<EnemyMachineGun>(); m && m->isRunning) add(m->target1);
    if (auto* h = z.GetComponent<EnemyHiding>()) {
        add(h->target1);
        add(h->target2);
        add(h->runningTarget);
        addAll(h->wayPointList);
        addAll(h->wayPointListArea2);
        addAll(h->wayPointListArea3);
        addObject(h->area1TweenObj);
        addObject(h->area2TweenObj);
        addObject(h->area3TweenObj);
    }
    // The running flag governs only the single target. The waypoints are added whatever the flag
    // says.
    if (auto* s = z.GetComponent<EnemyShotGun>()) {
        if (s->isRunning) add(s->target);
        addAll(s->wayPointList);
    }
    if (auto* w = z.GetComponent<EnemyWayPoints>()) addAll(w->wayPointList);
    return points;
}

// A zombie's kill moves the train on when each of its dead bodies carries the destroy notice.
bool CountsForTheTrain(const DamageManager& z) {
    // all_of is true for an empty list, so without this test a zombie with no dead body at all
    // would count for the train.
    if (z.deadbody.empty()) return false;
    return std::all_of(z.deadbody.begin(), z.deadbody.end(), [](const Prefab& body) {
        return body && body.get()->GetComponent<OnDestroyEnemy>() != nullptr;
    });
}

// Zombies the group can field: alternative bodies of one entry show one of them.
int Fielded(const GameObject* group, bool trainOnly) {
    // A missing group simply fields nobody, which lets callers pass an optional group without a
    // test.
    if (!group) return 0;
    int n = 0;
    for (const GameObject* entry : group->children()) {
        int held = 0;
        for (const DamageManager* z : entry->GetComponentsInChildren<DamageManager>(true))
            held += !trainOnly || CountsForTheTrain(*z);
        // The limit applies to each direct child of the group. A child with three zombies counts
        // as 3, but as 1 when it carries RandomlyActivate. With trainOnly, one qualifying body
        // among the alternatives is enough for that 1.
        if (held > 0 && entry->GetComponent<RandomlyActivate>()) held = 1;
        n += held;
    }
    return n;
}

// Works on a scene that the engine has already loaded and must not outlive that engine. Meant for
// a single Run, as the errors gather in a member that is not cleared.
class Checker {
  public:
    Checker(Engine& engine, const std::string& sceneFile)
        : engine_(engine), scene_(engine, sceneFile, true) {}

    std::vector<std::string> Run() {
        GameManager* gm = engine_.FindObjectOfType<GameManager>();
        if (!gm) {
            errors_.push_back(scene_.Message("", "no GameManager holds the level roots"));
            return errors_;
        }
        gm_ = gm;
        // Has to be set before the first Level call, since Beyond compares with it. A longest ray
        // of 4.0 gives a reach of 4.5.
        reach_ = ShortRay(*gm) + kRootReachMargin;
        // A wrong count is reported but does not stop the check: the roots that are there, up to
        // kLevels, are still examined.
        if (static_cast<int>(gm->allLevels.size()) != kLevels)
            errors_.push_back(
                Say(GmField("allLevels"), "holds " + std::to_string(gm->allLevels.size()) +
                                              " level roots, not one for each of the " +
                                              std::to_string(kLevels) + " levels"));
        for (int i = 0; i < kLevels && i < static_cast<int>(gm->allLevels.size()); ++i) {
            GameObject* root = gm->allLevels[static_cast<size_t>(i)].get();
            if (!root) {
                // Level 1 is played in the tutorial scene, which holds its own root.
                if (i > 0)
                    errors_.push_back(Say(GmField("allLevels") + "/" + std::to_string(i),
                                          "level " + std::to_string(i + 1) + " has no root"));
                continue;
            }
            Level(i + 1, *root);
        }
        return errors_;
    }

  private:
    std::string Say(const std::string& pointer, const std::string& what) const {
        return scene_.Message(pointer, what);
    }
    // Reads gm_, so it may be called only after Run has found the GameManager.
    std::string GmField(const std::string& field) const {
        return scene_.Field(gm_->gameObject()->Path(), "GameManager", field);
    }

    // The longest look-ahead of the shots the player's guns fire.
    static float ShortRay(const GameManager& gm) {
        // The longest ray is the strictest case: a zombie beyond it is beyond the shorter rays of
        // the other guns too. Guns without a shot, or whose shot has no QX_Bullet, are passed
        // over.
        float longest = 0;
        if (gm.allPlayerGuns)
            for (const Gun* gun : gm.allPlayerGuns->GetComponentsInChildren<Gun>(true))
                if (const GameObject* shot = gun->Bullets.get())
                    if (const auto* b = shot->GetComponent<QX_Bullet>())
                        longest = std::max(longest, b->BulletRaylength);
        // With no usable ray found, the value a freshly made bullet starts with is used, so the
        // reach does not shrink to the bare margin.
        return longest > 0 ? longest : QX_Bullet().BulletRaylength;
    }

    // A population file is parsed on first use and then shared by the areas and levels that name
    // it. Each map is held by pointer, and the returned reference stays good as long as the
    // Checker.
    const FileMap& Template(const std::string& file) {
        auto it = templates_.find(file);
        if (it == templates_.end())
            it = templates_.emplace(file, std::make_unique<FileMap>(engine_, file, false)).first;
        return *it->second;
    }

    // Stops early only where the later checks would have nothing to work on: no HelicopterManager,
    // no areas, or no population and spawn point. Problems within one area do not keep the next
    // from being checked.
    void Level(int n, GameObject& root) {
        const std::string level = "level " + std::to_string(n);
        const std::string rootPath = root.Path();
        auto* hm = root.GetComponent<HelicopterManager>();
        if (!hm) {
            errors_.push_back(Say(scene_.Object(rootPath),
                                  level + "'s root has no HelicopterManager to fly its routes"));
            return;
        }
        auto field = [&](const std::string& f) {
            return scene_.Field(rootPath, "HelicopterManager", f);
        };
        // This list sets the number of areas: its length is the count, and entry k-1 is the kill
        // target of area k.
        const std::vector<int>& targets = hm->allTargetsList;
        const int areas = static_cast<int>(targets.size());
        if (areas < 1 || areas > 5) {
            errors_.push_back(
                Say(field("allTargetsList"),
                    level + " has " + std::to_string(areas) + " combat areas; a level has 1 to 5"));
            if (areas < 1) return;
        }
        const GameObject* population = hm->allEnemiesObj.get();
        const Transform* spawn =
            hm->allEnemiesSpawnPos ? hm->allEnemiesSpawnPos->transform() : nullptr;
        // Both are needed, as positions in the population mean nothing until they are moved to the
        // spawn point. When both are missing, the message names the population.
        if (!population || !spawn) {
            errors_.push_back(Say(field(population ? "allEnemiesSpawnPos" : "allEnemiesObj"),
                                  level + " has no enemy population to show in its areas"));
            return;
        }
        const TrainMovement* train = root.GetComponentInChildren<TrainMovement>(true);
        // Six areas are reported above, and then the first five are still checked; Route and
        // HoverPose are not asked for a number above five.
        const int checkedAreas = std::min(areas, 5);
        for (int k = 1; k <= checkedAreas; ++k) {
            const std::string area = level + ", area " + std::to_string(k);
            const auto& route = hm->Route(k);
            const GameObject* hover = hm->HoverPose(k);
            if (route.empty()) {
                errors_.push_back(Say(field(RouteField(k)),
                                      level + ": route " + std::to_string(k) +
                                          " is empty, so the helicopter never reaches area " +
                                          std::to_string(k)));
            } else {
                for (size_t j = 0; j < route.size(); ++j)
                    if (!route[j])
                        errors_.push_back(Say(
                            field(RouteField(k)) + "/" + std::to_string(j),
                            area + ": the route's waypoint " + std::to_string(j) + " is missing"));
            }
            if (!hover) {
                errors_.push_back(
                    Say(field(HoverField(k)), area + " has no hover pose to settle into"));
            } else if (!route.empty() && route.back()) {
                // Only the last waypoint is compared with the hover pose. With the tolerance of
                // 1.0, a route ending 0.8 units away passes and one ending 1.4 away is reported.
                const float off =
                    Vector3::Distance(route.back()->position(), hover->transform()->position());
                if (off > kRouteEndTolerance)
                    errors_.push_back(
                        Say(field(RouteField(k)), level + ": route " + std::to_string(k) +
                                                      " ends " + Number(off) + " units from area " +
                                                      std::to_string(k) + "'s hover pose"));
            }
            const auto& groups = population->children();
            // Groups belong to areas by their order under the population: child k-1 is area k.
            // With two groups, area 3 is reported and its target and distances are skipped, since
            // there is no group to measure.
            if (static_cast<int>(groups.size()) < k) {
                errors_.push_back(Say(field("allEnemiesObj"),
                                      level + ": the population " + hm->allEnemiesObj.file +
                                          " has " + std::to_string(groups.size()) +
                                          " groups, so area " + std::to_string(k) +
                                          " shows no zombies"));
                continue;
            }
            const GameObject* group = groups[static_cast<size_t>(k - 1)];
            // Starts from the area's own group. On the last area of a level with a train, the
            // stations' zombies are added before the comparison with the target.
            int fielded = Fielded(group, false);
            // The train's stations belong to the level's last area: its kills count there.
            if (train && k == areas && hover) fielded += Stations(level, *train, *hover, group);
            // A target equal to the number fielded passes; it then takes the kill of each zombie
            // counted.
            const int target = targets[static_cast<size_t>(k - 1)];
            if (target > fielded)
                errors_.push_back(Say(field("allTargetsList") + "/" + std::to_string(k - 1),
                                      area + ": the kill target " + std::to_string(target) +
                                          " is larger than the " + std::to_string(fielded) +
                                          " zombies the area can field"));
            // The objects come from the population's template, so their pointers are looked up in
            // that file and their positions are first carried to the spawn point.
            if (hover)
                Beyond(Template(hm->allEnemiesObj.file), area, *group,
                       hover->transform()->position(),
                       [&](const Transform& t) { return Spawned(*population, *spawn, t); });
        }
    }

    // Checks the train's stations; returns the zombies the stations after the first field.
    // `areaGroup` is the last area's group, which the first station's zombies come with.
    int Stations(const std::string& level, const TrainMovement& train, const GameObject& hover,
                 const GameObject* areaGroup) {
        // Station s uses entry s-1 of the groups and of the targets, but entry s-2 of the
        // positions, because the first station has no position of its own.
        const std::string path = train.gameObject()->Path();
        auto field = [&](const std::string& f) { return scene_.Field(path, "TrainMovement", f); };
        const int stations = static_cast<int>(train.allEnemies.size());
        int fielded = 0;
        for (int s = 1; s <= stations; ++s) {
            const std::string station = level + ", train station " + std::to_string(s);
            const GameObject* group = train.allEnemies[static_cast<size_t>(s - 1)].get();
            // A station without a group adds nothing to the sum, and its pose and target are left
            // unchecked.
            if (!group) {
                errors_.push_back(Say(field("allEnemies") + "/" + std::to_string(s - 1),
                                      station + " has no group of zombies"));
                continue;
            }
            // Each station that has a group adds to the sum, the first one included, and here a
            // zombie counts whether or not its dead bodies carry the destroy notice.
            fielded += Fielded(group, false);
            // The first station is fought from the area's hover pose, the others from the poses
            // the controller moves the helicopter to.
            const Transform* pose = nullptr;
            // Station 2 takes the first listed position, station 3 the second. A list that is too
            // short and an unset entry both leave the pose null and give the same message.
            if (s == 1) {
                pose = hover.transform();
            } else if (s - 2 < static_cast<int>(train.allPositionsList.size())) {
                pose = train.allPositionsList[static_cast<size_t>(s - 2)].get();
            }
            if (!pose) {
                errors_.push_back(
                    Say(field("allPositionsList"), station + " has no pose for the helicopter"));
            } else {
                // These groups stand in the scene itself, so their positions are used as they are
                // and the pointers come from the scene file.
                Beyond(scene_, station, *group, pose->position(),
                       [](const Transform& t) { return t.position(); });
            }
            // A station's target moves the train on; the last station has none that is read.
            if (s < stations && s - 1 < static_cast<int>(train.allTargetList.size())) {
                const int target = train.allTargetList[static_cast<size_t>(s - 1)];
                // Only zombies whose kill moves the train are counted. At station 1 the area's
                // group helps: 4 at the station and 3 in the area's group can meet a target of 7,
                // but not 8.
                const int counted = Fielded(group, true) + (s == 1 ? Fielded(areaGroup, true) : 0);
                if (target > counted)
                    errors_.push_back(Say(field("allTargetList") + "/" + std::to_string(s - 1),
                                          station + ": the target " + std::to_string(target) +
                                              " is larger than the " + std::to_string(counted) +
                                              " zombies there whose dead bodies move the train"));
            }
        }
        return fielded;
    }

    // Where a population object stands once the level has placed its copy at the spawn point.
    static Vector3 Spawned(const GameObject& population, const Transform& spawn,
                           const Transform& t) {
        const Transform* root = population.transform();
        // The inverse transform also divides by the root's scale, so the scale is multiplied back
        // in. With an unrotated root at x 1 and scale 2, a point at x 5 becomes 2, then 4; a spawn
        // point at x 10 without rotation puts it at 14.
        Vector3 rel = root->InverseTransformPoint(t.position());
        rel = Vector3(rel.x * root->localScale().x, rel.y * root->localScale().y,
                      rel.z * root->localScale().z);
        // The spawn point's position and rotation take the place of the root's own; the spawn
        // point's scale is not applied.
        return spawn.position() + spawn.rotation() * rel;
    }

    // Every zombie of the group and every point it goes to stands beyond the short ray.
    template <class Place>
    void Beyond(const FileMap& file, const std::string& where, const GameObject& group,
                Vector3 from, const Place& place) {
        // The caller's place function gives a point's position in the level, which lets one loop
        // serve both template objects and scene objects. The distance is measured from the
        // shooting pose passed in as from.
        for (const DamageManager* z : group.GetComponentsInChildren<DamageManager>(true)) {
            const GameObject& zombie = *z->gameObject();
            for (const Transform* point : PointsOf(zombie)) {
                const float d = Vector3::Distance(place(*point), from);
                // A distance equal to the reach is still reported: with a reach of 4.5, a point at
                // 4.5 fails and one at 4.6 passes.
                if (d > reach_) continue;
                const std::string what =
                    point == zombie.transform()
                        ? zombie.Path() + " stands"
                        : zombie.Path() + "'s point " + point->gameObject()->Path() + " stands";
                // The pointer names the point's own entry, not the zombie's, as that is the object
                // whose place is at issue.
                errors_.push_back(file.Message(
                    file.Object(point->gameObject()->Path()),
                    where + ": " + what + " " + Number(d) +
                        " units from where the helicopter shoots, within the shot's short ray (" +
                        Number(reach_) + "), so its kill would not be counted"));
            }
        }
    }

    Engine& engine_;
    FileMap scene_;
    // Borrowed from the engine's scene; null until Run finds it.
    GameManager* gm_ = nullptr;
    float reach_ = 0;
    std::map<std::string, std::unique_ptr<FileMap>> templates_;
    std::vector<std::string> errors_;
};

}  // namespace

// An empty result means either that no problem was found or that the level scene is absent or did
// not load. The messages are plain strings, so they outlast the engine, which ends with this call.
// The selected level is static and stays at 0 afterwards.
std::vector<std::string> LevelRootCheck::Run(const std::string& contentDir) {
    EngineConfig cfg;
    cfg.contentDir = contentDir;
    Engine engine(cfg);
    const BuildEntry* scene = engine.FindScene(PlaySession::kLevelScene);
    // Content without the level scene (another game's, a test's) has no ladder to check.
    if (!scene) return {};
    // No level chosen: the scene loads with every level root asleep, as the file has it.
    LevelSelection::selectedLevel = 0;
    // A scene that does not load is the content check's to report.
    if (!engine.LoadSceneNow(PlaySession::kLevelScene)) return {};
    // Must come after the load, because the Checker looks for live objects in the engine; the
    // scene entry supplies the file name for its pointers.
    return Checker(engine, scene->file).Run();
}

}  // namespace vx
