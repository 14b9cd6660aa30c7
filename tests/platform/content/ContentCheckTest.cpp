/*
 * Runs ContentCheck::Run over temporary content folders and inspects the list of error strings it
 * returns. The fixture writes a small folder without errors, and a test then overwrites or adds
 * files to bring in the faults it wants found. Tests check the number of errors as well as their
 * text, so an extra or repeated report fails them too. The order of the list matters: a bad clip
 * list comes ahead of scenes, scenes ahead of templates, and templates ahead of animator graphs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentCheck.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// What `vantorix check` finds: bad scenes and templates, and animator graphs and the clip list,
// which the engine otherwise reads only when they are first used.
class ContentCheckTest : public ::testing::Test {
  protected:
    // The baseline has one scene, one graph and a clip list, and none of them may cause an error
    // by itself. Tests that write to the same path again replace the file, so they must call
    // Check() after their writes.
    void SetUp() override {
        content.Write("build.json", R"({"scenes": [{"name": "A", "file": "scenes/a.json"}]})");
        content.Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
        content.Write("animators/Good.json", kGoodGraph);
        content.Write("audio/clips.json", R"({"clips": [{"name": "buttonSound", "length": 0.3}]})");
    }
    std::vector<std::string> Check() const { return ContentCheck::Run(content.dir()); }
    // Joins the errors one per line for failure messages, so a wrong count shows what was actually
    // reported.
    static std::string All(const std::vector<std::string>& errors) {
        std::string s;
        for (const auto& e : errors) s += e + "\n";
        return s;
    }
    // True when each part occurs somewhere in the error, in no particular order. An empty list of
    // parts is therefore true for any error.
    static bool Mentions(const std::string& error, const std::vector<std::string>& parts) {
        for (const auto& p : parts)
            if (error.find(p) == std::string::npos) return false;
        return true;
    }

    // The smallest graph these tests use as a valid one: its defaultState names a state that is in
    // the list.
    static constexpr const char* kGoodGraph =
        R"({"parameters": [{"name": "n", "type": "int"}], "defaultState": "idle",
            "states": [{"name": "idle"}]})";
    test::TempContent content;
};

TEST_F(ContentCheckTest, ListsEveryBadSceneAndTemplate) {
    content.Write("build.json", R"({"scenes": [{"name": "A", "file": "scenes/a.json"},
                                              {"name": "B", "file": "scenes/b.json"}]})");
    content.Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    content.Write("scenes/b.json", R"({"objects": [{"name": "B", "layer": 99}]})");
    content.Write("templates/ok.json", R"({"name": "Ok"})");
    content.Write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
    const auto errors = Check();
    // Exactly two: scene A and templates/ok.json add nothing. Nothing in the written files refers
    // to the two templates, so the check has to find them in the folder by itself.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("scenes/b.json: /objects/0/layer"), std::string::npos);
    EXPECT_NE(errors[1].find("templates/bad.json: /components/0/type"), std::string::npos);
}

TEST_F(ContentCheckTest, GoodGraphsAndClipListPass) {
    // Names both the graph and the clip from a scene, so the references have to resolve as well as
    // the files themselves.
    content.Write("scenes/a.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Animator", "controller": "animators/Good.json"},
        {"type": "AudioSource", "clip": "buttonSound"}]}]})");
    const auto errors = Check();
    EXPECT_TRUE(errors.empty()) << All(errors);
}

TEST_F(ContentCheckTest, EachBadFileIsNamedWithWhereAndWhat) {
    // Each row adds one bad file to a folder that is otherwise in order. The sub-folder row shows
    // that graphs below animators/ are found too and are reported with their whole relative path.
    const struct {
        const char* label;
        const char* file;
        const char* text;
        std::vector<std::string> expected;  // parts of the one error
    } cases[] = {
        {"graph not JSON",
         "animators/Broken.json",
         R"({"states": [)",
         {"animators/Broken.json", "not valid JSON"}},
        {"graph with an unknown state",
         "animators/Lost.json",
         R"({"states": [{"name": "idle"}], "defaultState": "run"})",
         {"animators/Lost.json", "/defaultState"}},
        {"graph in a sub-folder",
         "animators/zombies/Bad.json",
         R"({"parameters": [{"name": "n", "type": "number"}], "states": [{"name": "idle"}]})",
         {"animators/zombies/Bad.json", "/parameters/0/type"}},
        {"clip without a length",
         "audio/clips.json",
         R"({"clips": [{"name": "buttonSound"}]})",
         {"audio/clips.json", "/clips/0/length"}},
        {"clip list not an array",
         "audio/clips.json",
         R"({"clips": {"a": 1}})",
         {"audio/clips.json", "/clips", "expected an array"}},
    };
    for (const auto& c : cases) {
        // A fresh folder per row instead of the fixture's, so one row's bad file cannot add errors
        // to the next. It has no scenes, and the graph rows leave it without a clip list, which
        // must not count as an error.
        test::TempContent dir;
        dir.Write("build.json", R"({"scenes": []})");
        dir.Write("animators/Good.json", kGoodGraph);
        dir.Write(c.file, c.text);
        const auto errors = ContentCheck::Run(dir.dir());
        ASSERT_EQ(errors.size(), 1u) << c.label << ":\n" << All(errors);
        EXPECT_TRUE(Mentions(errors[0], c.expected)) << c.label << ": " << errors[0];
    }
}

TEST_F(ContentCheckTest, AnimatorsNamingAMissingOrBadGraphAreErrorsOfTheirFile) {
    // An empty states list makes the graph itself an error, so this one file accounts for two of
    // the three: one for the template that names it and one for the graph.
    content.Write("animators/Bad.json", R"({"states": []})");
    // The animator sits on an inactive child, which must be checked all the same. Its error names
    // the object by its path, /A/Figure.
    content.Write("scenes/a.json", R"({"objects": [{"name": "A", "children": [
        {"name": "Figure", "active": false,
         "components": [{"type": "Animator", "controller": "animators/Gone.json"}]}]}]})");
    content.Write("templates/Zombie.json", R"({"name": "Zombie",
        "components": [{"type": "Animator", "controller": "animators/Bad.json"}]})");
    const auto errors = Check();
    ASSERT_EQ(errors.size(), 3u) << All(errors);
    // Scenes first, then templates, then the graphs themselves.
    EXPECT_TRUE(
        Mentions(errors[0], {"scenes/a.json", "/A/Figure", "animators/Gone.json", "cannot read"}))
        << errors[0];
    EXPECT_TRUE(Mentions(errors[1], {"templates/Zombie.json", "/Zombie", "animators/Bad.json"}))
        << errors[1];
    EXPECT_TRUE(Mentions(errors[2], {"animators/Bad.json"})) << errors[2];
}

TEST_F(ContentCheckTest, ABadClipListIsReportedOnceAndBeforeTheScenesThatNameClips) {
    // The empty clip name spoils the whole list, so buttonSound cannot be found either and the
    // scene adds a second error of its own.
    content.Write("audio/clips.json", R"({"clips": [{"name": "", "length": 1}]})");
    content.Write("scenes/a.json", R"({"objects": [{"name": "A", "components": [
        {"type": "AudioSource", "clip": "buttonSound"}]}]})");
    const auto errors = Check();
    ASSERT_EQ(errors.size(), 2u) << All(errors);
    EXPECT_TRUE(Mentions(errors[0], {"audio/clips.json", "/clips/0/name"})) << errors[0];
    EXPECT_TRUE(Mentions(errors[1], {"scenes/a.json", "buttonSound"})) << errors[1];
}

}  // namespace
}  // namespace vx
