/*
 * Checks LevelRootCheck against the game's own content: the shipped folder must give no errors,
 * and a deliberate change must give the matching message. The fixture copies the content to a
 * temporary folder, where tests edit JSON files through Change and then compare the strings that
 * Check returns. Scene entries are mostly reached by name through Named and RootPointer, which
 * keeps the pointers right when objects move. The expected texts hold figures from real levels, so
 * changing those levels can call for changes here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/vantorix/LevelRootCheck.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::ContainerEq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const char* const kScene = "scenes/0_InGame.json";

// A copy of the game's content, changed file by file, then checked.
class LevelRootCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GoogleTest builds a new fixture for each test, so every one starts from a fresh copy and
        // no edit reaches the source tree or another test.
        fs::copy(std::string(VX_SOURCE_DIR) + "/content", content.dir(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    json Read(const std::string& file) const {
        std::ifstream in(fs::path(content.dir()) / file);
        std::stringstream ss;
        ss << in.rdbuf();
        // Comments are accepted because the content may carry them. Malformed text throws, which
        // fails the test at once.
        return json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
    }
    void Change(const std::string& file, const std::function<void(json&)>& change) const {
        // Rewrites the whole file from the parsed document, so comments in the copy are lost.
        // Changes add up: a second call reads what the first one wrote.
        json doc = Read(file);
        change(doc);
        content.Write(file, doc.dump(1));
    }
    // The pointer of the entry named `name` in the array at `list` of the level scene.
    std::string Named(const std::string& list, const std::string& name) const {
        const json scene = Read(kScene);
        // Goes through a const document, so the lookup cannot add anything; the list must already
        // exist.
        const json& entries = scene[json::json_pointer(list)];
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].value("name", "") == name) return list + "/" + std::to_string(i);
        // The test is marked as failed but goes on, and the list's own pointer is returned so that
        // callers still have something well formed to extend.
        ADD_FAILURE() << "no " << name << " in " << list;
        return list;
    }
    std::string RootPointer(const std::string& level) const {
        // Two lookups in a row: the first finds the object Levels, the second finds the level
        // among its children, giving a pointer of the form /objects/N/children/M.
        return Named(Named("/objects", "Levels") + "/children", level);
    }
    json& At(json& doc, const std::string& pointer) const {
        // Returns a reference into doc, so an assignment edits the document itself. On a missing
        // key this operator creates a null entry and reports nothing, so a mistyped pointer adds
        // data.
        return doc[json::json_pointer(pointer)];
    }
    std::vector<std::string> Check() const { return LevelRootCheck::Run(content.dir()); }
    // Writes `value` at `pointer` of the level scene; the check then names that entry alone.
    void ExpectOnlyThere(const std::string& pointer, const json& value,
                         const std::string& what) const {
        // The comparison below is with a list of exactly one string, so an extra error caused by
        // the same change fails the test as well.
        Change(kScene, [&](json& scene) { At(scene, pointer) = value; });
        EXPECT_THAT(Check(), ContainerEq(std::vector<std::string>{std::string(kScene) + ": " +
                                                                  pointer + ": " + what}));
    }

    test::TempContent content;
};

TEST(LevelRootCheck, PassesOnTheGamesContent) {
    EXPECT_THAT(LevelRootCheck::Run(std::string(VX_SOURCE_DIR) + "/content"), IsEmpty());
}

TEST_F(LevelRootCheckTest, TheCopyPassesUnchanged) {
    EXPECT_THAT(Check(), IsEmpty());
}

TEST_F(LevelRootCheckTest, ARouteThatNeverReachesAreaTwo) {
    ExpectOnlyThere(RootPointer("Level07") + "/components/0/wayPointListArea2", json::array(),
                    "level 7: route 2 is empty, so the helicopter never reaches area 2");
}

TEST_F(LevelRootCheckTest, ARouteThatEndsAwayFromItsHoverPose) {
    const std::string heli = RootPointer("Level09") + "/components/0";
    Change(kScene, [&](json& scene) {
        json& route = At(scene, heli + "/wayPointListArea3");
        // Dropping the last waypoint leaves the route ending at the one before it, short of the
        // hover pose.
        route.erase(route.size() - 1);
    });
    const auto errors = Check();
    // Guards the access to errors[0]. The distance lies between the two matched parts and is left
    // out of the comparison.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(std::string(kScene) + ": " + heli +
                                     "/wayPointListArea3: level 9: route 3 ends "));
    EXPECT_THAT(errors[0], HasSubstr(" units from area 3's hover pose"));
}

TEST_F(LevelRootCheckTest, ATargetLargerThanItsGroup) {
    // Lists count from 0 and areas from 1, so index 1 is area 2. Its 5 zombies cannot meet a
    // target of 40.
    ExpectOnlyThere(RootPointer("Level07") + "/components/0/allTargetsList/1", 40,
                    "level 7, area 2: the kill target 40 is larger than the 5 zombies the area "
                    "can field");
}

TEST_F(LevelRootCheckTest, AnAreaWithoutAGroup) {
    // Index 3 is the fourth group. Three remain, so area 4 is the one left without zombies.
    Change("templates/Level11Enemies.json", [](json& t) { t["children"].erase(3); });
    const std::string heli = RootPointer("Level11") + "/components/0";
    EXPECT_THAT(Check(), ContainerEq(std::vector<std::string>{
                             std::string(kScene) + ": " + heli +
                             "/allEnemiesObj: level 11: the population "
                             "templates/Level11Enemies.json has 3 groups, so area 4 shows no "
                             "zombies"}));
}

// The squad of area 1 moved back under the helicopter: its zombies come within the short ray.
TEST_F(LevelRootCheckTest, ZombiesWithinTheShortRayNameTheirEntry) {
    Change("templates/Level07Enemies.json", [](json& t) {
        // Only the group's position changes and its zombies move along with it. One edit can
        // therefore give several errors, and the loop below requires each to name this same entry.
        t["children"][0]["position"] = json::array({3, 0, -26});
    });
    const auto errors = Check();
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) {
        EXPECT_THAT(e, HasSubstr("templates/Level07Enemies.json: /children/0: level 7, area 1: "
                                 "/Level07Enemies/Area1/"));
        EXPECT_THAT(e, HasSubstr("within the shot's short ray (20.5)"));
    }
    EXPECT_THAT(errors[0], HasSubstr("/Level07Enemies/Area1/Patrol1Walk/Patrol1 stands "));
}

TEST_F(LevelRootCheckTest, ATrainStationTargetLargerThanItsZombies) {
    // Index 1 is station 2, where a target of 9 exceeds the 5 zombies that count.
    ExpectOnlyThere(Named(RootPointer("Level08") + "/children", "TrainController") +
                        "/components/0/allTargetList/1",
                    9,
                    "level 8, train station 2: the target 9 is larger than the 5 zombies there "
                    "whose dead bodies move the train");
}

// Zombies whose dead bodies lack the destroy notice never move the train on.
TEST_F(LevelRootCheckTest, TrainZombiesWithoutTheDestroyNoticeDoNotCount) {
    // Both body templates lose their components, so that zombies leaving either kind stop
    // counting. The number of errors is left open, but each must be about a train target.
    Change("templates/TrainZombieDeadBody.json", [](json& t) { t.erase("components"); });
    Change("templates/TrainZombieDeadBodyBack.json", [](json& t) { t.erase("components"); });
    const auto errors = Check();
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors)
        EXPECT_THAT(e, HasSubstr(" zombies there whose dead bodies move the train")) << e;
}

// Level 1's entry is empty too: it is played in the tutorial scene.
TEST_F(LevelRootCheckTest, ALevelWithoutARoot) {
    // Index 11 is level 12, since the list starts with level 1.
    ExpectOnlyThere(Named("/objects", "GameManager") + "/components/0/allLevels/11", nullptr,
                    "level 12 has no root");
}

}  // namespace
}  // namespace vx
