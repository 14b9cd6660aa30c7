// The scene graph from the menus: from each screen, each way out, the scene that loads and the
// statics and keys handed to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/menus/GunSelection.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SelectMode.h"
#include "game/play/GameManager.h"
#include "tests/CaseName.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

// One way out of one screen. The row names a component method rather than a button, so the test
// drives the handler by its text name and a renamed method shows up as a failing row.
struct FlowCase {
    const char* name;
    const char* from;
    std::vector<std::pair<const char*, int>> keys;  // stored before the screen opens
    std::function<void()> before;                   // statics as earlier screens left them
    // Scene path of the object that carries the component; the menu scene uses /MenuControllers
    // where the other screens use /Controllers.
    const char* object;
    const char* component;
    const char* method;
    Arg arg;
    const char* to;  // the screen itself when the way out leads nowhere
    // Extra expectations, run after the scene has settled; nullptr when the scene name alone is
    // enough.
    std::function<void()> check;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FlowCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

// Flags a tutorial left early would leave behind.
void TutorialLeftEarly() {
    // Both flags go on together so that a row can show which one its way out keeps and which one
    // it clears.
    GameManager::istutorial = true;
    GameManager::istutorial2 = true;
}

// Rows come in pairs where a rule has two sides: play with and without playedTutorial, the
// challenge at 16 and at 15 unlocked levels, a card that is open and one that is locked, and the
// settings' back button with two different remembered screens. When a threshold moves, change both
// rows of its pair, or only one side of the limit stays covered.
const FlowCase kCases[] = {
    {"Menu play on the first run starts the first tutorial",
     "0_MenuScene",
     {},
     TutorialLeftEarly,
     "/MenuControllers",
     "ButtonCanvasEvents",
     "LoadPlay",
     {},
     "0_Loading",
     [] {
         EXPECT_EQ(Loading::nextlevel, "0_Tutorial");
         // istutorial was already on through TutorialLeftEarly, so the telling half of this pair
         // is istutorial2, which has to be switched off on the way.
         EXPECT_TRUE(GameManager::istutorial);
         EXPECT_FALSE(GameManager::istutorial2);
         EXPECT_EQ(LevelSelection::selectedLevel, 1) << "the tutorial is level 1";
     }},
    {"Menu play after the tutorial opens the worlds",
     "0_MenuScene",
     {{"playedTutorial", 1}},
     nullptr,
     "/MenuControllers",
     "ButtonCanvasEvents",
     "LoadPlay",
     {},
     "0_SelectMode",
     [] { EXPECT_FALSE(GameManager::istutorial); }},
    {"Menu guns button opens the gun selection",
     "0_MenuScene",
     {},
     nullptr,
     "/MenuControllers",
     "MenuHandler",
     "StartBtnClicked",
     {},
     "0_GunSelection",
     nullptr},
    {"First world",
     "0_SelectMode",
     {},
     nullptr,
     "/Controllers",
     "SelectMode",
     "ForeignModeClicked",
     {},
     "0_LevelSelection",
     [] { EXPECT_EQ(SelectMode::myModeType, SelectMode::Modetype::foreignLand); }},
    {"Second world",
     "0_SelectMode",
     {{"unlockLevels", 6}},
     nullptr,
     "/Controllers",
     "SelectMode",
     "SunKissesModeBtnClicked",
     {},
     "0_LevelSelection",
     [] { EXPECT_EQ(SelectMode::myModeType, SelectMode::Modetype::sunKissedLand); }},
    {"Third world",
     "0_SelectMode",
     {{"unlockLevels", 11}},
     nullptr,
     "/Controllers",
     "SelectMode",
     "InternationalWaterBtnClicked",
     {},
     "0_LevelSelection",
     [] { EXPECT_EQ(SelectMode::myModeType, SelectMode::Modetype::internationaWaters); }},
    {"Campaign",
     "0_SelectMode",
     {},
     nullptr,
     "/Controllers",
     "SelectMode",
     "LoadCampeignMode",
     {},
     "0_LevelSelection",
     [] { EXPECT_EQ(SelectMode::modeType, "Campeign"); }},
    {"Challenge at 16 levels",
     "0_SelectMode",
     {{"unlockLevels", 16}},
     nullptr,
     "/Controllers",
     "SelectMode",
     "LoadChallengeMode",
     {},
     "0_LevelSelection",
     [] { EXPECT_EQ(SelectMode::modeType, "Challenge"); }},
    {"Challenge at 15 levels stays",
     "0_SelectMode",
     {{"unlockLevels", 15}},
     nullptr,
     "/Controllers",
     "SelectMode",
     "LoadChallengeMode",
     {},
     "0_SelectMode",
     [] { EXPECT_EQ(SelectMode::modeType, ""); }},
    {"Worlds back to the menu",
     "0_SelectMode",
     {},
     nullptr,
     "/Controllers",
     "ButtonCanvasEvents",
     "LoadMenu",
     {},
     "0_MenuScene",
     nullptr},
    {"Gun selection play opens the level selection without energy",
     "0_GunSelection",
     {{"NoOfEnergies", 0}, {"energyAssignKey", 1}, {"showLatestGunUnlocked", 3}},
     nullptr,
     "/Controllers",
     "ButtonCanvasEvents",
     "LoadGame",
     {},
     "0_LevelSelection",
     [] {
         // The stored showLatestGunUnlocked value 3 becomes the selected gun, and the next line
         // shows that the source key keeps its value.
         EXPECT_EQ(Engine::Current().prefs().GetInt("currentGunSelected", -1), 3);
         EXPECT_EQ(Engine::Current().prefs().GetInt("showLatestGunUnlocked", -1), 3);
         // The default of -1 tells a kept zero from a key that was removed.
         EXPECT_EQ(Engine::Current().prefs().GetInt("NoOfEnergies", -1), 0) << "not spent";
     }},
    {"Gun selection back to the menu",
     "0_GunSelection",
     {},
     nullptr,
     "/Controllers",
     "ButtonCanvasEvents",
     "GunSelection_BackBtnClicked",
     {},
     "0_MenuScene",
     nullptr},
    {"Level selection back to the guns",
     "0_LevelSelection",
     {},
     nullptr,
     "/Controllers",
     "ButtonCanvasEvents",
     "AllBackButtons",
     {},
     "0_GunSelection",
     nullptr},
    {"Level selection on to the guns",
     "0_LevelSelection",
     {},
     nullptr,
     "/Controllers",
     "LevelSelection",
     "LoadGunSelection",
     {},
     "0_GunSelection",
     nullptr},
    {"Level 1 card starts the tutorial",
     "0_LevelSelection",
     {},
     TutorialLeftEarly,
     "/Canvas/LevelSelectionSet/Content/Level1",
     "LoadCurrentLevel",
     "LoadLevel",
     {},
     "0_Loading",
     [] {
         // The card of level 1 takes the same route as the menu's play button on a first run: the
         // loading scene, with the tutorial as the level to come.
         EXPECT_EQ(Loading::nextlevel, "0_Tutorial");
         EXPECT_TRUE(GameManager::istutorial);
         EXPECT_FALSE(GameManager::istutorial2);
         EXPECT_EQ(LevelSelection::selectedLevel, 1);
     }},
    {"Level 3 card starts the level scene",
     "0_LevelSelection",
     {{"unlockLevels", 3}},
     TutorialLeftEarly,
     "/Canvas/LevelSelectionSet/Content/Level3",
     "LoadCurrentLevel",
     "LoadLevel",
     {},
     "0_Loading",
     [] {
         // The active scene is still 0_Loading at this point; nextlevel is what the loading scene
         // has been told to open.
         EXPECT_EQ(Loading::nextlevel, "0_InGame");
         EXPECT_FALSE(GameManager::istutorial) << "no tutorial flag leaks into a level";
         EXPECT_FALSE(GameManager::istutorial2);
         EXPECT_EQ(LevelSelection::selectedLevel, 3);
     }},
    {"Locked card does nothing",
     "0_LevelSelection",
     {{"unlockLevels", 3}},
     nullptr,
     "/Canvas/LevelSelectionSet/Content/Level4",
     "LoadCurrentLevel",
     "LoadLevel",
     {},
     "0_LevelSelection",
     [] { EXPECT_EQ(LevelSelection::selectedLevel, 3); }},
    {"Level selection by its other name",
     "0_GunSelection",
     {},
     nullptr,
     "/Controllers",
     "ButtonCanvasEvents",
     "OnLoadLevelSelection",
     {},
     "0_LevelSelection",
     nullptr},
    {"Settings back to the screen before",
     "Settings",
     {},
     [] { MainMenu::currentSceneLoaded = "0_GunSelection"; },
     "/Controllers",
     "ButtonCanvasEvents",
     "LoadBack",
     {},
     "0_GunSelection",
     nullptr},
    {"Settings back to the menu",
     "Settings",
     {},
     [] { MainMenu::currentSceneLoaded = "menu"; },
     "/Controllers",
     "ButtonCanvasEvents",
     "LoadBack",
     {},
     "0_MenuScene",
     nullptr},
    {"Back outside the settings scene stays",
     "0_MenuScene",
     {},
     nullptr,
     "/MenuControllers",
     "ButtonCanvasEvents",
     "LoadBack",
     {},
     "0_MenuScene",
     nullptr},
};

// The fixture serves both the table and the two timing tests below. Those use TEST_F and have no
// parameter, so they must not call GetParam.
class SceneFlowTest : public MenuFixture, public ::testing::WithParamInterface<FlowCase> {};

// The order matters: keys are stored before the load so that the screen opens with them, and
// statics are set after it so that nothing the load writes can replace the row's values.
TEST_P(SceneFlowTest, TheWayOutLoadsItsSceneWithWhatItNeeds) {
    const FlowCase& c = GetParam();
    for (const auto& [key, value] : c.keys) prefs().SetInt(key, value);
    Load(c.from);
    if (c.before) c.before();
    engine.Advance(1);  // entrances over
    // Taken after the opening load, so the later comparison counts just what the way out caused.
    const size_t loadsBefore = engine.sceneLoads().size();
    Component* handler = At(c.object) ? At(c.object)->GetComponent(c.component) : nullptr;
    // Stops the row here with the path and component in the message; going on would dereference
    // null.
    ASSERT_NE(handler, nullptr) << c.object << " " << c.component;
    ASSERT_TRUE(handler->CallMethod(c.method, c.arg));
    // Both fields are character pointers, and the std::string makes this a comparison of text
    // instead of addresses. For a way out that stays, the active scene's name proves little, since
    // reloading the same scene would leave it unchanged; the number of loads tells the two apart.
    if (std::string(c.to) == c.from) {
        engine.Advance(1);
        EXPECT_EQ(engine.sceneLoads().size(), loadsBefore) << "no scene loads";
    } else {
        // Scene changes are delayed, so the row waits up to a second and prints the scene it got
        // stuck in along with the dump.
        EXPECT_TRUE(WaitForScene(c.to, 1)) << engine.activeSceneName() << "\n" << Dump();
    }
    EXPECT_EQ(engine.activeSceneName(), c.to);
    if (c.check) c.check();
}

// Row names contain spaces, which GoogleTest doesn't accept in test names, so CaseName converts
// them. Two rows must not end up with the same converted name.
INSTANTIATE_TEST_SUITE_P(Graph, SceneFlowTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return vx::test::CaseName(info.param.name); });

// Brackets the delay from both sides: still on the old scene 0.25 s after the press, and on the
// new one within a further 0.1 s.
TEST_F(SceneFlowTest, SceneChangesWaitForTheBackgroundFade) {
    Load("0_SelectMode");
    // Lets the entrance finish first, so that the fade measured below is the one started by
    // LoadMenu.
    engine.Advance(1);
    ASSERT_TRUE(At("/Controllers")->GetComponent("ButtonCanvasEvents")->CallMethod("LoadMenu"));
    engine.Advance(0.25);
    EXPECT_EQ(engine.activeSceneName(), "0_SelectMode") << "the fade still runs";
    EXPECT_TRUE(WaitForScene("0_MenuScene", 0.1));
}

// The same bracket as above with a longer delay: nothing at 0.45 s, the level selection by about
// 0.55 s. A change to the delay in LoadGame has to keep within these bounds or move them.
TEST_F(SceneFlowTest, TheGameStartWaitsHalfASecond) {
    Load("0_GunSelection");
    engine.Advance(1);
    ASSERT_TRUE(At("/Controllers")->GetComponent("ButtonCanvasEvents")->CallMethod("LoadGame"));
    engine.Advance(0.45);
    EXPECT_EQ(engine.activeSceneName(), "0_GunSelection");
    EXPECT_TRUE(WaitForScene("0_LevelSelection", 0.1));
}

}  // namespace
}  // namespace vx::testing
