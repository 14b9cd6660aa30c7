/*
 * Checks the game's real content against the code that uses it: the scenes load, the in-game
 * scene's references are wired, and levels 2 to 20 can be played from the intro card to the scene
 * that follows a win. The table kLevels states what each of those levels should contain, and the
 * parameterised tests run once for each row, loading that level through the fixture. The later
 * tests follow the order of play: card, flight, arrival, kills, victory. Areas, worlds and level
 * numbers count from 1, while the arrays they select from start at 0, hence the many "- 1" terms.
 */
#include <map>
#include <vector>

#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/HelicopterAi.h"
#include "game/enemies/TrainMovement.h"
#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/CivilianHealthManager.h"
#include "game/play/HUD.h"
#include "game/play/Introduction.h"
#include "game/play/Timer.h"
#include "game/ui/ObjectRotateTo.h"
#include "game/weapons/BulletPointRayCast.h"
#include "game/weapons/CamZoom.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/RotationController.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentCheck.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/ui/Image.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

using testing::InGameFixture;

// What each level of the scene is: the kill target of each of its areas, its world (1 to 3,
// 0 for the levels outside the three worlds) and whether it runs the civilians' bar.
struct LevelCase {
    // The number the player sees; the matching root and table entry are at level - 1.
    int level;
    // One entry for each area in flying order, so its size is also the number of areas.
    std::vector<int> targets;
    // Selects the theme, sky, fog and intro scenery together; with 0 none of the three sets
    // matches.
    int world;
    bool civilians;
};

// GoogleTest finds this through the argument's namespace and uses it when it reports a parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

// Levels 3 and 6 name the civilians too but keep the play they had before the bar was built.
const LevelCase kLevels[] = {
    {2, {3, 4}, 1, false},
    {3, {2, 3, 3}, 1, false},
    {4, {4, 4}, 1, false},
    {5, {4, 3}, 1, false},
    {6, {10}, 2, false},
    {7, {4, 4, 5}, 2, true},
    {8, {4, 13}, 2, true},
    {9, {5, 4, 5, 4}, 2, true},
    {10, {4, 5, 5, 6}, 2, false},
    {11, {5, 5, 6, 4}, 3, false},
    {12, {6, 5, 5, 7}, 3, false},
    {13, {5, 6, 7, 5}, 3, true},
    {14, {6, 5, 7, 4}, 3, true},
    {15, {5, 6, 5, 7, 6}, 3, false},
    {16, {6, 7, 5, 6, 7}, 0, false},
    {17, {7, 6, 5, 7, 6}, 0, false},
    {18, {6, 18}, 0, false},
    {19, {7, 5, 23}, 0, false},
    {20, {7, 7, 6, 7, 7}, 0, false},
};

// Pairs the in-game fixture with a table row, which the tests read through GetParam.
class InGameContentTest : public InGameFixture, public ::testing::WithParamInterface<LevelCase> {
  protected:
    // Hides the fixture's Load that takes a number, so a test of this class cannot load a level
    // other than its row's by accident.
    void Load() { InGameFixture::Load(GetParam().level); }
    // The train's controller, on the train levels only; its stations belong to the last area.
    TrainMovement* Train() const {
        // The search includes hidden children, since the train may not be showing yet. Levels
        // without a train give null, and callers test for that.
        GameObject* root = gm->ActiveLevelRoot();
        return root ? root->GetComponentInChildren<TrainMovement>(true) : nullptr;
    }
};

TEST(InGameContent, CheckPassesOnTheGamesContent) {
    const auto errors = ContentCheck::Run(std::string(VX_SOURCE_DIR) + "/content");
    // Joined into one string so that a failing run lists all the problems at once.
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_TRUE(errors.empty()) << all;
}

TEST(InGameContent, EveryNamedSceneLoadsAndTheStartSceneComesFirst) {
    Engine engine;
    // Index 1 is read on the next line, so the list needs at least two scenes.
    ASSERT_GE(engine.buildList().size(), 2u);
    EXPECT_EQ(engine.FindScene(1)->name, "0_MenuScene") << "the start flow opens index 1";
    // Mixes full scene names with short ones that resolve to them, such as "menu" and "Loading";
    // both kinds have to load.
    for (const char* name : {"0_MenuScene", "0_Tutorial", "0_Tutorial 1", "0_TutorialLevelComplete",
                             "0_SelectMode", "0_LevelSelection", "0_Loading", "0_InGame",
                             "0_LevelCompleted", "0_LevelFailed", "0_GunSelection", "Settings",
                             "LevelSelection", "GunSelection", "Menu", "menu", "Loading"}) {
        EXPECT_TRUE(engine.LoadSceneNow(name)) << name;
        engine.Step();
    }
    EXPECT_EQ(engine.FindScene("menu")->name, "0_MenuScene");
    EXPECT_EQ(engine.FindScene("Loading")->name, "0_Loading");
    // Loaded again on its own because the loop has since moved on to other scenes. The active name
    // must stay "Settings" and not resolve to some other scene's name.
    EXPECT_TRUE(engine.LoadSceneNow("Settings"));
    EXPECT_EQ(engine.activeSceneName(), "Settings") << "the settings page's back button tests it";
}

TEST_P(InGameContentTest, TheLevelControllersReferencesAreWired) {
    Load();
    // Turning each reference into a named flag lets one run report all the unset ones, instead of
    // stopping at the first.
    const std::map<std::string, bool> refs = {
        {"mainHelicopter", bool(gm->mainHelicopter)},
        {"fanTop", bool(gm->fanTop)},
        {"fanBehind", bool(gm->fanBehind)},
        {"interior", bool(gm->interior)},
        {"mainPlayer", bool(gm->mainPlayer)},
        {"bulletPoint", bool(gm->bulletPoint)},
        {"fadeBg", bool(gm->fadeBg)},
        {"victoryAnimation", bool(gm->victoryAnimation)},
        {"_hud", bool(gm->_hud)},
        {"allPlayerGuns", bool(gm->allPlayerGuns)},
        {"levelIntroObjects", bool(gm->levelIntroObjects)},
        {"levelIntroObjects2", bool(gm->levelIntroObjects2)},
        {"level4Popup", bool(gm->level4Popup)},
        {"levelIntroImage", bool(gm->levelIntroImage)},
        {"levelNameText", bool(gm->levelNameText)},
        {"levelIntroText", bool(gm->levelIntroText)},
        {"levelIntroImage2", bool(gm->levelIntroImage2)},
        {"levelIntroText2", bool(gm->levelIntroText2)},
        {"ContinueGameBtn", bool(gm->ContinueGameBtn)},
        {"level3HelpObjects", bool(gm->level3HelpObjects)},
        {"reloadImage", bool(gm->reloadImage)},
        {"myCamera", bool(gm->myCamera)},
        {"civilansKilledPanel", bool(gm->civilansKilledPanel)},
        {"allLevelsObj", bool(gm->allLevelsObj)},
        {"prelevelfailPopup", bool(gm->prelevelfailPopup)},
        {"prelvlFailProgressBar", bool(gm->prelvlFailProgressBar)},
        {"Theme1", bool(gm->Theme1)},
        {"Theme2", bool(gm->Theme2)},
        {"Theme3", bool(gm->Theme3)},
        {"skybox1", bool(gm->skybox1)},
        {"skybox2", bool(gm->skybox2)},
        {"skybox3", bool(gm->skybox3)},
    };
    for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name;

    // What the controller and its callers reach through those references.
    EXPECT_EQ(gm->mainHelicopter->tag, "HelicopterObj");
    // The search covers hidden children too, so the rig passes even while parts of it are switched
    // off.
    EXPECT_NE(gm->mainHelicopter->GetComponentInChildren<RotationController>(true), nullptr);
    EXPECT_NE(gm->fanTop->GetComponent<ObjectRotateTo>(), nullptr);
    EXPECT_NE(gm->fanBehind->GetComponent<ObjectRotateTo>(), nullptr);
    EXPECT_NE(gm->bulletPoint->GetComponent<BulletPointRayCast>(), nullptr);
    EXPECT_NE(gm->allPlayerGuns->GetComponent<CurrentGunHandling>(), nullptr);
    EXPECT_EQ(gm->myCamera->tag, "MainCamera");
    EXPECT_NE(gm->myCamera->GetComponent<Camera>(), nullptr);
    EXPECT_NE(gm->myCamera->GetComponent<CamZoom>(), nullptr);
    EXPECT_NE(gm->myCamera->GetComponent<CameraShakeNew>(), nullptr);
    // Aiming turns the camera, and the end sequences tween it in the rig's space.
    EXPECT_NE(gm->myCamera->GetComponentInParent<RotationController>(), nullptr);
    // Climbs from the camera's parent to the top of the scene and notes whether the main
    // helicopter is among the ancestors. If the camera hung elsewhere, positions tweened in the
    // rig's space would put it in the wrong place.
    bool underRig = false;
    for (GameObject* g = gm->myCamera->parent(); g; g = g->parent())
        underRig = underRig || g == gm->mainHelicopter.get();
    EXPECT_TRUE(underRig);
    EXPECT_FLOAT_EQ(gm->prelvlFailProgressBar->fillAmount(), 1) << "the countdown bar starts full";
    // This is the number of slots, one for each level; a slot may be empty, which is why the root
    // check further on skips nulls.
    EXPECT_EQ(gm->allLevels.size(), 20u);

    HUD* hud = gm->_hud->GetComponent<HUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->healthBar && hud->bloodSplatter && hud->bloodSplatter_2 && hud->shootButton &&
                hud->weaponDisplay && hud->gunChangeButton && hud->zoomBtn && hud->bulletsText);
    for (const auto* part : {&hud->cursor1, &hud->cursor2, &hud->cursor3}) {
        // Fatal, because the part is dereferenced on the next line.
        ASSERT_TRUE(*part);
        auto* r = (*part)->GetComponent<Renderer>();
        ASSERT_NE(r, nullptr) << (*part)->Path();
        EXPECT_NE(r->sharedMaterial(), nullptr) << "the crosshair colour tints the first material";
    }
    EXPECT_FALSE(hud->bloodSplatter->raycastTarget) << "the overlay must let presses through";
}

TEST_P(InGameContentTest, TheIntroCardRevealsItsContinueButtonWhenTheObjectiveIsTyped) {
    Load();
    EXPECT_EQ(gm->levelIntroText->gameObject()->name, "introText");
    EXPECT_EQ(gm->levelIntroText2->gameObject()->name, "introText2");
    auto* typer = gm->levelIntroText->gameObject()->GetComponent<TextTyper>();
    ASSERT_NE(typer, nullptr);
    // The typewriter switches this button on when it has finished, so it must be the very button
    // the controller knows; another one would leave the card without a way on.
    EXPECT_EQ(typer->ContinueGameBtn.get(), gm->ContinueGameBtn.get());
    ASSERT_NE(SecondCardContinue(), nullptr) << "the second card's typewriter reveals its button";
    EXPECT_FALSE(SecondCardContinue()->activeSelf());
    EXPECT_FALSE(gm->ContinueGameBtn->activeSelf());

    const GameManager::LevelInfo& info = GameManager::LevelTable(GetParam().level - 1);
    // Waits for the button to be visible in the hierarchy, not just switched on itself, since a
    // hidden card would hide it as well.
    ASSERT_TRUE(StepUntil([&] { return gm->ContinueGameBtn->activeInHierarchy(); }, 15));
    EXPECT_EQ(gm->levelIntroText->text, info.objective) << "the button shows once all is typed";
    EXPECT_EQ(gm->levelNameText->text, info.title);
    const auto& bindings = gm->ContinueGameBtn->GetComponent<Button>()->onClick;
    // Exactly one binding, because a second would run the action twice on one press.
    ASSERT_EQ(bindings.size(), 1u);
    // The binding holds the method as a string, so renaming ContinueGame in the code would break
    // the button without any compile error; this check catches that.
    EXPECT_EQ(bindings[0].method, "ContinueGame");
    EXPECT_EQ(bindings[0].target.get(), gm->gameObject());
}

// An area entry that holds no zombie is a machine (the enemy helicopter, the tank) or the
// points a machine flies to, which carry nothing.
bool MachineOrItsPoints(const GameObject& entry) {
    // A machine is recognised by its own component, whatever its children carry.
    if (entry.GetComponent<HelicopterAi>() || entry.GetComponent<EnemyTank>()) return true;
    // A bare point has at most one component; a child with more is something else, so the entry
    // does not count as a set of points.
    for (const GameObject* point : entry.children())
        if (!point->components().empty() && point->components().size() > 1) return false;
    // An entry with no children is neither a machine nor a set of points, so an empty leftover is
    // reported by the caller.
    return !entry.children().empty();
}

// Zombies an area's group holds: an entry is a zombie, or holds its zombies (a group of
// alternative bodies, or a mover with its points).
int GroupZombies(const GameObject& group) {
    // Counts damage records rather than entries, because one entry may hold several zombies. The
    // checks inside are non-fatal, so the count is still completed after a bad zombie is reported.
    int zombies = 0;
    for (const GameObject* entry : group.children()) {
        int held = 0;
        // Hidden objects have to be included: the groups are inactive until the helicopter
        // arrives, and a search of active objects would miss their zombies.
        for (DamageManager* record : entry->GetComponentsInChildren<DamageManager>(true)) {
            GameObject* z = record->gameObject();
            EXPECT_EQ(z->tag, "Enemy") << z->Path();
            EXPECT_NE(z->GetComponent<Collider>(), nullptr) << z->Path();
            ++held;
        }
        // An entry without zombies is accepted only as a machine or its points; anything else is
        // probably a broken body and is named by its path.
        EXPECT_TRUE(held > 0 || MachineOrItsPoints(*entry)) << entry->Path();
        zombies += held;
    }
    return zombies;
}

TEST_P(InGameContentTest, TheLevelsRootThemeAndIntroSceneryAreOn) {
    const LevelCase& c = GetParam();
    Load();
    const auto& targets = c.targets;
    for (size_t i = 0; i < gm->allLevels.size(); ++i) {
        // Empty slots are passed over here, so the level's own slot gets a separate fatal check
        // after the loop.
        if (!gm->allLevels[i]) continue;
        EXPECT_EQ(gm->allLevels[i]->activeSelf(), static_cast<int>(i) == c.level - 1)
            << "root " << i;
    }
    ASSERT_TRUE(gm->allLevels[static_cast<size_t>(c.level - 1)]);
    HelicopterManager* hm = Heli();
    ASSERT_EQ(hm,
              gm->allLevels[static_cast<size_t>(c.level - 1)]->GetComponent<HelicopterManager>());
    EXPECT_EQ(hm->allTargetsList, targets);
    EXPECT_FLOAT_EQ(hm->speed, 4);

    // Every area has a route and a hover pose, and a hidden group of tagged zombies with
    // colliders, at least as many as its target; on the train the last area's zombies include
    // the stations'.
    const TrainMovement* train = Train();
    // A level may have spare groups but not fewer than its areas, since the helicopter does not
    // arrive at an area that has no group.
    ASSERT_GE(hm->allEnemiesChild.size(), targets.size());
    for (int k = 1; k <= static_cast<int>(targets.size()); ++k) {
        // Route and HoverPose take the area number from 1, whereas the group list below is indexed
        // with k - 1.
        EXPECT_FALSE(hm->Route(k).empty()) << "route " << k;
        for (const auto& wp : hm->Route(k)) EXPECT_TRUE(wp) << "route " << k;
        EXPECT_NE(hm->HoverPose(k), nullptr) << "area " << k;
        GameObject* group = hm->allEnemiesChild[static_cast<size_t>(k - 1)].get();
        EXPECT_FALSE(group->activeSelf()) << "area " << k;
        int zombies = GroupZombies(*group);
        // On the train levels the stations keep their zombies outside the area's group, so the
        // last area adds them before comparing.
        if (train && k == static_cast<int>(targets.size()))
            for (const auto& station : train->allEnemies) {
                ASSERT_TRUE(station);
                // A station may be active while it is empty, but not with its zombies already
                // under it.
                EXPECT_FALSE(station->activeSelf() && station->transform()->childCount() > 0)
                    << "a station's zombies wait for the train";
                zombies += GroupZombies(*station);
            }
        // The helicopter moves on only when the target is met, so a group with too few zombies
        // would leave it hovering for good. Level 19, for instance, needs 23 in its third area.
        EXPECT_GE(zombies, targets[static_cast<size_t>(k - 1)]) << "area " << k;
    }
    EXPECT_TRUE(hm->Route(static_cast<int>(targets.size()) + 1).empty())
        << "no travel beyond the last area";

    // The world's theme, sky and fog and intro scenery; outside the three worlds none of them,
    // and the scene's own sky and fog stay.
    const Ref<GameObject>* themes[] = {&gm->Theme1, &gm->Theme2, &gm->Theme3};
    // The arrays of themes, skies, fogs and intro scenery share one order, so world w uses index w
    // - 1 in all of them.
    const std::shared_ptr<Material>* skies[] = {&gm->skybox1, &gm->skybox2, &gm->skybox3};
    const Color* fogs[] = {&gm->fogColor1, &gm->fogColor2, &gm->fogColor3};
    ASSERT_TRUE(Introduction::instance);
    const Ref<GameObject>* intros[] = {&Introduction::instance->cityIntroObj,
                                       &Introduction::instance->desertIntroObj,
                                       &Introduction::instance->dockyardIntroObj};
    for (int w = 1; w <= 3; ++w) {
        // For world 0 the comparison is false for all three, which checks that every theme and
        // intro scene is off.
        EXPECT_EQ((*themes[w - 1])->activeSelf(), w == c.world) << "theme " << w;
        EXPECT_EQ((*intros[w - 1])->activeSelf(), w == c.world) << "intro scenery " << w;
    }
    if (c.world > 0) {
        // Compares the material object itself, so a lookalike copy would not pass.
        EXPECT_EQ(RenderSettings::skybox(), *skies[c.world - 1]);
        EXPECT_EQ(RenderSettings::fogColor(), *fogs[c.world - 1]);
    } else {
        const auto* own = engine.FindObjectOfType<SceneRenderSettings>();
        ASSERT_NE(own, nullptr);
        ASSERT_TRUE(own->skybox) << "the scene has a sky of its own";
        EXPECT_EQ(RenderSettings::skybox(), own->skybox);
        EXPECT_EQ(RenderSettings::fogColor(), own->fogColor);
        // Makes the check above meaningful: if the scene's own sky were one of the three, a
        // world's sky left on by mistake could not be told apart.
        for (int w = 0; w < 3; ++w) EXPECT_NE(RenderSettings::skybox(), *skies[w]);
    }
    // Ground under every area, the world's or the level's own, so that shots land on it.
    for (int k = 1; k <= static_cast<int>(targets.size()); ++k) {
        RaycastHit hit;
        EXPECT_TRUE(
            Physics::Raycast(hm->HoverPose(k)->transform()->position(), Vector3(0, -1, 0), hit, 20))
            << "area " << k;
    }
    EXPECT_FALSE(gm->_hud->activeSelf()) << "the HUD waits for the card";
}

TEST_P(InGameContentTest, TheHelicopterFliesToAreaOneAfterTheCardsContinue) {
    Load();
    HelicopterManager* hm = Heli();
    // The button is hidden until the objective has been typed, so the helper waits for it before
    // pressing.
    ASSERT_TRUE(PressWhenShown(gm->ContinueGameBtn.get()));
    EXPECT_FALSE(gm->levelIntroObjects->activeSelf());
    EXPECT_FALSE(hm->isGameStarted) << "the intro scenery hands over 1 s later";
    // The limit is just over the one-second handover, so a start that comes late fails.
    ASSERT_TRUE(StepUntil([&] { return hm->isGameStarted; }, 1.1));
    EXPECT_FALSE(Introduction::instance->cityIntroObj->activeSelf());
    // The game's own camera must be on and be the main one once the intro scenery has gone.
    EXPECT_TRUE(gm->myCamera->GetComponent<Camera>()->enabled());
    EXPECT_EQ(Camera::main(), gm->myCamera->GetComponent<Camera>());

    // Travel takes a few seconds at 4 units/s, then the helicopter settles into the hover pose.
    const double start = engine.time();
    // At 4 units a second the limit allows a route of about 32 units.
    ASSERT_TRUE(FlyToNextArea(8)) << "area 1 within 8 s of flight";
    // The lower bound shows that the helicopter really travelled and was not simply placed at the
    // area.
    EXPECT_GT(engine.time() - start, 1.5);
    EXPECT_EQ(gm->currentArea, 1);
    EXPECT_TRUE(hm->reachedInArea);
    EXPECT_TRUE(hm->allEnemiesChild[0]->activeSelf()) << "area 1's zombies show";
    for (size_t i = 1; i < hm->allEnemiesChild.size(); ++i)
        EXPECT_FALSE(hm->allEnemiesChild[i]->activeSelf()) << "group " << i;
    // Lets the hover tween finish before the position is compared with the pose.
    engine.Advance(5.1);
    const Vector3 hover = hm->HoverPose(1)->transform()->position();
    EXPECT_LT(Vector3::Distance(gm->mainHelicopter->transform()->position(), hover), 0.01f);
    EXPECT_EQ(gm->currentArea, 1) << "hovering until the area is cleared";
}

TEST_P(InGameContentTest, KillTargetsLeadThroughEveryAreaToTheLevelCompleteScene) {
    const int n = GetParam().level;
    const auto& targets = GetParam().targets;
    Load();
    // Set to this level's number so that the win has to raise it by exactly one; a higher stored
    // value would be kept and hide a missing write.
    SavedKeys::Set(SavedKeys::unlockLevels, n);
    PlayIntro();
    // A fatal check inside PlayIntro returns from that helper alone, so the test has to stop
    // itself.
    if (HasFatalFailure()) return;
    int kills = 0;
    for (size_t k = 1; k <= targets.size(); ++k) {
        // From the second area on, the wait also covers the second the helicopter pauses after a
        // target is met.
        ASSERT_TRUE(FlyToNextArea(15)) << "area " << k;
        ASSERT_EQ(gm->currentArea, static_cast<int>(k));
        for (int i = 0; i < targets[k - 1]; ++i, ++kills) {
            // Tested before each kill, so a level that ends one kill early is caught.
            EXPECT_FALSE(GameManager::isLevelComplete);
            Kill();
        }
        // The count starts again in each area, so the next area begins from zero.
        EXPECT_EQ(GameManager::EnemyCount, 0) << "area " << k << " met its target";
    }
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_FALSE(gm->_hud->activeSelf());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), n + 1);
    // Unlike EnemyCount, this adds up over the whole level. Level 2 has targets 3 and 4, which
    // makes 7 kills and a reward of 3500.
    EXPECT_EQ(GameManager::enemiesKilled, kills);
    EXPECT_EQ(GameManager::levelReward, 500 * kills);

    engine.Advance(3.05);
    EXPECT_TRUE(gm->victoryAnimation->activeSelf()) << "the banner at 3 s";
    // The last level goes back to the main menu through the loading screen.
    const std::string next = n < 20 ? "0_LevelCompleted" : "0_Loading";
    // Runs to at most 6.15 s after the last kill, just past the scene change at 6 s.
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == next; }, 3.1));
    // The scene must also be the last one loaded, so no later load has followed it.
    EXPECT_EQ(engine.sceneLoads().back(), next);
    if (n == 20) {
        EXPECT_EQ(Loading::nextlevel, "0_MenuScene");
    }
    // Read through the class because the controller has gone with its scene; gm must not be used
    // from here on.
    EXPECT_EQ(GameManager::enemiesKilled, kills) << "the results outlast the level scene";
}

TEST_P(InGameContentTest, TheLevelClockRunsDuringTheIntro) {
    Load();
    engine.Advance(3.0);
    // Confirms that the HUD is still hidden, so the clock has been running without it.
    ASSERT_FALSE(gm->_hud->activeSelf());
    auto* timer = engine.FindObjectOfType<Timer>();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->timerTxt);
    // The clock starts with the level and not with the HUD: three seconds into the card it already
    // reads three.
    EXPECT_EQ(timer->timerTxt->text, "0:03");
}

// The civilians' bar shows with the levels that run it and drains once the card is dismissed;
// elsewhere it stays hidden and full.
TEST_P(InGameContentTest, TheCiviliansBarRunsOnTheLevelsThatNameThem) {
    Load();
    ASSERT_TRUE(gm->CivilianHealthBar);
    GameObject* bar = gm->CivilianHealthBar->gameObject();
    ASSERT_NE(bar->GetComponent<CivilianHealthManager>(), nullptr);
    PlayIntro();
    if (HasFatalFailure()) return;
    // Counted from the end of the intro, because the bar does not drain while the card is up.
    engine.Advance(10);
    EXPECT_EQ(bar->activeInHierarchy(), GetParam().civilians);
    // Ten seconds at 0.005 a second leave 0.95. The tolerance of 0.006 is a little more than one
    // second's drain, so a tick falling on either side of the wait still passes.
    if (GetParam().civilians)
        EXPECT_NEAR(gm->CivilianHealthBar->fillAmount(), 1 - 10 * 0.005f, 0.006f);
    else
        EXPECT_FLOAT_EQ(gm->CivilianHealthBar->fillAmount(), 1);
}

// Creates one run of each parameterised test for each row of the table.
INSTANTIATE_TEST_SUITE_P(Levels, InGameContentTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // Names the runs by level number instead of row index, so a failure
                             // reads Level7 and can be filtered by that name. Test names may hold
                             // only letters, digits and underscores, so no space or dash is used.
                             return "Level" + std::to_string(info.param.level);
                         });

// The player figure's graph has a state for every pose the game writes, and the states the gun
// handling tests by name.
TEST(InGameContent, PlayerFigureTakesEveryPose) {
    Engine engine;
    LevelSelection::selectedLevel = 2;
    ASSERT_TRUE(engine.LoadSceneNow("0_InGame"));
    engine.Advance(0.5);  // past the gun handling's own start-up pose
    auto* anim = GameManager::_instance->mainPlayer->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->runtimeController(), nullptr);
    // Fixes the starting state, so that the first row below proves a real change.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Player_Idle"));
    // The rows run in sequence on one figure, each starting from the state the row before it left.
    // The graph therefore has to allow these changes directly, for example from the rocket states
    // to the chain states and from death to revival.
    const struct {
        int pose;
        const char* state;
    } poses[] = {{2, "Player_reload"},       {0, "Player_Idle"},        {10, "Player_rocket_idle"},
                 {11, "Player_rocket_fire"}, {20, "Player_Chain_Idle"}, {21, "Player_Chain_Fire"},
                 {25, "Player_Victory1"},    {26, "Player_Victory2"},   {27, "Player_Death"},
                 {50, "Player_Revive"},      {0, "Player_Idle"}};
    for (const auto& p : poses) {
        anim->SetInteger("playerCount", p.pose);
        // One step has to be enough for the new state to be current, because the gun handling
        // tests the state by name.
        engine.Step();
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(p.state)) << p.pose;
        // Thirty more steps with the value unchanged catch a state that would slip back to idle by
        // itself.
        engine.Step(30);
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(p.state))
            << p.pose << " holds while the value stays";
    }
}

}  // namespace
}  // namespace vx
