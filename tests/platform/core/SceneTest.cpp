/*
 * Checks how Engine lists, loads, switches and searches scenes, using three small scene files
 * written for each test. ScnProbe components made from those files append their lifecycle calls to
 * one shared list, and the tests compare its order. A switch is asked for with LoadScene, which
 * waits for the frame end, LoadSceneNow, which acts at once outside a frame, or LoadSceneAsync,
 * which works over several frames. The fixture points the shared list at its own events before it
 * makes the engine, and detaches it after the engine is gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// A global, because the engine makes the probes from JSON and a test has no chance to hand them
// its list. While it is null, events are dropped.
std::vector<std::string>* g_scene = nullptr;
void NoteScene(const std::string& e) {
    if (g_scene) g_scene->push_back(e);
}

class ScnProbe : public Component {
  public:
    std::string label;
    bool keep = false;         // survives scene loads
    std::string loadInUpdate;  // loads this scene at once from its first Update
    std::string loadOnNotice;  // loads this scene at once from the scene-loaded notice
    void Awake() override {
        // The label is already set from the scene file when Awake runs, so it can be used here.
        NoteScene(label + ".Awake");
        if (keep) engine().DontDestroyOnLoad(gameObject());
    }
    void Start() override { NoteScene(label + ".Start"); }
    void Update() override {
        NoteScene(label + ".Update");
        if (!loadInUpdate.empty()) {
            // Emptied before the load is asked for, so later Updates do not ask again.
            const std::string scene = std::exchange(loadInUpdate, "");
            NoteScene(std::string("load now ") + (engine().LoadSceneNow(scene) ? "ok" : "failed"));
            // Shows that the load did not destroy this component in the middle of its own Update.
            NoteScene(label + " still here");
        }
    }
    void OnDestroy() override { NoteScene(label + ".OnDestroy"); }
    void OnSceneLoaded(const std::string& scene) override {
        NoteScene(label + ".OnSceneLoaded " + scene);
        // Emptied as it is read: a kept probe also hears the notice of the scene it asks for here,
        // and would otherwise go on loading without end.
        if (!loadOnNotice.empty()) engine().LoadSceneNow(std::exchange(loadOnNotice, ""));
    }
};

// The two load fields are left out, as the tests set them in code on a live probe.
VX_REFLECT(ScnProbe) {
    t.Field("label", &ScnProbe::label);
    t.Field("keep", &ScnProbe::keep);
}

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_scene = &events;
        // A scene's index is its place in this list; the names and aliases lead to the same entry.
        content.Write("build.json", R"({"scenes": [
            {"name": "0_Menu", "file": "scenes/menu.json", "aliases": ["Menu", "menu"]},
            {"name": "1_Level", "file": "scenes/level.json", "aliases": ["Level"]},
            {"name": "2_Broken", "file": "scenes/broken.json"}
        ]})");
        // Music keeps itself across loads and takes its child Track along; Hidden is there to be
        // missed by searches.
        content.Write("scenes/menu.json", R"({"objects": [
            {"name": "Title", "tag": "UI", "components": [{"type": "ScnProbe", "label": "title"}]},
            {"name": "Music", "components": [{"type": "ScnProbe", "label": "music", "keep": true}],
             "children": [{"name": "Track"}]},
            {"name": "Hidden", "tag": "UI", "active": false}
        ]})");
        // Holds two objects named Enemy at different depths, for the searches by path and tag.
        content.Write("scenes/level.json", R"({"objects": [
            {"name": "Ground", "components": [{"type": "ScnProbe", "label": "ground"}],
             "children": [{"name": "Enemy", "tag": "Enemy"}, {"name": "Props",
                           "children": [{"name": "Enemy", "tag": "Enemy"}]}]}
        ]})");
        // The layer is a word here, which makes the load fail at /objects/0/layer.
        content.Write("scenes/broken.json", R"({"objects": [{"name": "X", "layer": "high"}]})");
        // Comes after the writes because the engine takes its build list from build.json.
        engine = std::make_unique<Engine>(content.Config());
    }
    void TearDown() override {
        // The engine goes first: destroying its objects can still call OnDestroy, which writes
        // through g_scene.
        engine.reset();
        g_scene = nullptr;
    }
    std::vector<std::string> events;
    test::TempContent content;
    std::unique_ptr<Engine> engine;
};

TEST_F(SceneTest, BuildListGivesIndicesNamesAndAliases) {
    ASSERT_EQ(engine->buildList().size(), 3u);
    EXPECT_EQ(engine->FindScene("menu"), engine->FindScene(0));
    EXPECT_EQ(engine->FindScene("Level")->name, "1_Level");
    EXPECT_EQ(engine->FindScene(2)->file, "scenes/broken.json");
    EXPECT_EQ(engine->FindScene("Nowhere"), nullptr);
    // With three scenes, 3 is the first index past the end.
    EXPECT_EQ(engine->FindScene(3), nullptr);
    // Loading the active scene again is a real load, noted in sceneLoads each time under the list
    // name and not the alias that was used.
    for (const char* name : {"0_Menu", "Menu", "menu"}) {
        ASSERT_TRUE(engine->LoadSceneNow(name));
        EXPECT_EQ(engine->activeSceneName(), "0_Menu");
        EXPECT_EQ(engine->activeSceneIndex(), 0);
    }
    engine->LoadScene(1);
    engine->Step();
    EXPECT_EQ(engine->activeSceneName(), "1_Level");
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(engine->sceneLoads(),
              (std::vector<std::string>{"0_Menu", "0_Menu", "0_Menu", "1_Level"}));
}

TEST_F(SceneTest, LoadSceneWaitsForTheFrameEndThenReplacesTheScene) {
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    // Lets the probes have their Start now, so that the events below begin with Update.
    engine->Step();
    // References and not raw pointers: they turn empty when the object is destroyed, which is what
    // is checked after the switch.
    Ref<GameObject> title = engine->Find("Title");
    Ref<GameObject> track = engine->Find("/Music/Track");
    ASSERT_TRUE(title);
    events.clear();
    engine->LoadScene("Level");
    EXPECT_EQ(engine->activeSceneName(), "0_Menu");
    EXPECT_TRUE(title);
    engine->Step();
    // The frame ran on the old scene; then the old scene went, the kept object stayed, and
    // the notice reached the new scene and the kept object after their Awake.
    EXPECT_EQ(events, (std::vector<std::string>{"title.Update", "music.Update", "title.OnDestroy",
                                                "ground.Awake", "music.OnSceneLoaded 1_Level",
                                                "ground.OnSceneLoaded 1_Level"}));
    EXPECT_EQ(engine->activeSceneName(), "1_Level");
    EXPECT_FALSE(title);
    // Only Music asked to be kept; Track lives on as its child.
    EXPECT_TRUE(track);
    EXPECT_EQ(engine->Find("/Music/Track"), track.get());
    EXPECT_EQ(engine->LiveObjects().size(), 6u);  // Music, Track and the four of the level
    events.clear();
    engine->Step();
    // The new scene's Start waits for the frame after the switch and comes before the Updates.
    // Music gets no second Start.
    EXPECT_EQ(events, (std::vector<std::string>{"ground.Start", "music.Update", "ground.Update"}));
}

TEST_F(SceneTest, FindsActiveObjectsByNamePathAndTag) {
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    EXPECT_EQ(engine->FindWithTag("UI"), engine->Find("Title"));
    EXPECT_EQ(engine->FindGameObjectsWithTag("UI").size(), 1u);  // Hidden is inactive
    EXPECT_EQ(engine->Find("Hidden"), nullptr);
    EXPECT_EQ(engine->Find("/Hidden"), nullptr);
    ASSERT_TRUE(engine->LoadSceneNow("Level"));
    EXPECT_EQ(engine->FindGameObjectsWithTag("Enemy").size(), 2u);
    GameObject* inner = engine->Find("/Ground/Props/Enemy");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(engine->Find("Props/Enemy"), inner);  // a relative path matches the end
    // Two objects have this name, and the one directly under Ground is found.
    EXPECT_EQ(engine->Find("Enemy"), engine->Find("/Ground/Enemy"));
    // A leading slash ties the path to the root, and Props is not a root object.
    EXPECT_EQ(engine->Find("/Props/Enemy"), nullptr);
    // As plain text this is the end of "Ground/Enemy", so comparing characters alone would accept
    // it.
    EXPECT_EQ(engine->Find("round/Enemy"), nullptr);  // whole names only
    // Props itself is switched off, and the Enemy below it disappears from both kinds of search.
    engine->Find("Props")->SetActive(false);
    EXPECT_EQ(engine->Find("/Ground/Props/Enemy"), nullptr);
    EXPECT_EQ(engine->FindGameObjectsWithTag("Enemy").size(), 1u);
    EXPECT_NE(engine->FindObjectOfType<ScnProbe>(), nullptr);
    EXPECT_EQ(engine->Find(""), nullptr);
    // The static form searches the running engine.
    EXPECT_EQ(GameObject::Find("Ground"), engine->Find("Ground"));
}

TEST_F(SceneTest, BackgroundLoadAdvancesOverFramesThenSwitches) {
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    auto op = engine->LoadSceneAsync("Level");
    float last = op->progress;
    int frames = 0;
    // The limit of 100 ends the test if the load never finishes.
    while (!op->isDone && frames < 100) {
        EXPECT_EQ(engine->activeSceneName(), "0_Menu");
        engine->Step();
        ++frames;
        EXPECT_GE(op->progress, last);
        if (!op->isDone) {
            // A progress of 1 is kept for a finished load, so a loading screen may rely on it.
            EXPECT_LT(op->progress, 1.0f);
        }
        last = op->progress;
    }
    // A load done in one or two frames would not have been spread out.
    EXPECT_GT(frames, 2);
    EXPECT_LT(frames, 100);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine->activeSceneName(), "1_Level");
}

TEST_F(SceneTest, BackgroundLoadHeldBackWaitsAtNinetyPercent) {
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    auto op = engine->LoadSceneAsync("Level");
    // Set before the first Step, so the switch cannot happen earlier.
    op->allowSceneActivation = false;
    engine->Step(50);
    // The last tenth stands for the switch itself, which waits for permission.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->activeSceneName(), "0_Menu");
    op->allowSceneActivation = true;
    // A single frame is enough once the switch is allowed.
    engine->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine->activeSceneName(), "1_Level");
}

TEST_F(SceneTest, UnknownOrBrokenScenesAreLoggedAndChangeNothing) {
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    engine->log().TakeNew();
    engine->LoadScene("Nowhere");
    engine->LoadScene(7);
    EXPECT_FALSE(engine->LoadSceneNow("Nowhere"));
    auto missing = engine->LoadSceneAsync("Nowhere");
    // An unknown name finishes the operation at once, as failed, so a caller waiting on isDone
    // does not hang.
    EXPECT_TRUE(missing->isDone);
    EXPECT_TRUE(missing->failed);
    // One line for each of the four requests: by name, by index, at once and in the background.
    EXPECT_EQ(engine->log().TakeNew().size(), 4u);

    // This scene is in the list, so the request is accepted and the fault in its file shows only
    // at the frame end. The one line names the file and the place within it.
    engine->LoadScene("2_Broken");
    engine->Step();
    const auto lines = engine->log().TakeNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("scenes/broken.json: /objects/0/layer"), std::string::npos);
    auto broken = engine->LoadSceneAsync("2_Broken");
    engine->Step(20);
    EXPECT_TRUE(broken->isDone);
    EXPECT_TRUE(broken->failed);
    EXPECT_EQ(engine->activeSceneName(), "0_Menu");
    // Title is still there because a failed load leaves the old scene standing.
    EXPECT_NE(engine->Find("Title"), nullptr);
}

TEST_F(SceneTest, LoadingAtOnceFromInsideAFrameSwitchesAtTheFrameEnd) {
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    engine->Step();
    engine->Find("Title")->GetComponent<ScnProbe>()->loadInUpdate = "Level";
    events.clear();
    engine->Step();
    // The caller learns at once that the scene is good, and the frame goes on in the old one.
    EXPECT_EQ(events, (std::vector<std::string>{"title.Update", "load now ok", "title still here",
                                                "music.Update", "title.OnDestroy", "ground.Awake",
                                                "music.OnSceneLoaded 1_Level",
                                                "ground.OnSceneLoaded 1_Level"}));
    EXPECT_EQ(engine->activeSceneName(), "1_Level");
    EXPECT_EQ(engine->Find("Title"), nullptr);
    engine->Step();

    // Now the file is bad, and the probe must hear of it from the call itself, while its frame is
    // still running.
    engine->Find("Ground")->GetComponent<ScnProbe>()->loadInUpdate = "2_Broken";
    events.clear();
    engine->Step();
    EXPECT_NE(std::find(events.begin(), events.end(), "load now failed"), events.end());
    EXPECT_EQ(engine->activeSceneName(), "1_Level");
}

TEST_F(SceneTest, LoadingFromTheSceneLoadedNoticeFollowsOnSafely) {
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    // Music is kept, so it hears that Level has loaded and asks for Menu from within that notice.
    engine->Find("Music")->GetComponent<ScnProbe>()->loadOnNotice = "Menu";
    ASSERT_TRUE(engine->LoadSceneNow("Level"));
    engine->Step();
    EXPECT_EQ(engine->activeSceneName(), "0_Menu");
    // Just the new Title: the first one went with the switch to Level, and Hidden is inactive.
    EXPECT_EQ(engine->FindGameObjectsWithTag("UI").size(), 1u);
    EXPECT_EQ(engine->Find("Ground"), nullptr);
}

}  // namespace
}  // namespace vx
