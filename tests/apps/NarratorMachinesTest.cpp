#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "apps/vantorix/Commands.h"
#include "apps/vantorix/Narrator.h"
#include "game/enemies/HelicopterAi.h"
#include "game/enemies/SpeedBoats.h"
#include "game/enemies/TrainMovement.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Tank.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

struct Line {
    double time = 0;
    std::string text;
};

std::vector<Line> Lines(const std::string& out) {
    std::vector<Line> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        const size_t end = l.find("] ");
        if (l.empty() || l[0] != '[' || end == std::string::npos) continue;
        lines.push_back({std::stod(l.substr(1, end - 1)), l.substr(end + 2)});
    }
    return lines;
}

// Where the last of `wanted` was found, each line looked for after the one before; -1 once one
// is missing or out of order.
long InOrder(const std::vector<Line>& lines, const std::vector<std::string>& wanted) {
    size_t at = 0;
    long found = -1;
    for (const auto& w : wanted) {
        while (at < lines.size() && lines[at].text.find(w) == std::string::npos) ++at;
        if (at == lines.size()) return -1;
        found = static_cast<long>(at++);
    }
    return found;
}

// The play command on the machine levels, run twice each for the whole suite: the autopilot
// plays, the narrator tells.
class NarratorMachinesPlayTest : public ::testing::Test {
  protected:
    static std::string Play(int level) {
        std::ostringstream out, err;
        EXPECT_EQ(PlayCommand({"--level", std::to_string(level), "--time-limit", "90"}, out, err),
                  0)
            << err.str();
        return out.str();
    }
    static void SetUpTestSuite() {
        runs = std::make_unique<std::map<int, std::vector<std::string>>>();
        for (int level : {5, 6})
            for (int i = 0; i < 2; ++i) (*runs)[level].push_back(Play(level));
    }
    static void TearDownTestSuite() { runs.reset(); }
    static const std::string& Run(int level) { return (*runs)[level][0]; }

    static inline std::unique_ptr<std::map<int, std::vector<std::string>>> runs;
};

TEST_F(NarratorMachinesPlayTest, TwoRunsPrintTheSameMachineLines) {
    for (int level : {5, 6}) {
        EXPECT_EQ((*runs)[level][0], (*runs)[level][1]) << "level " << level;
        EXPECT_THAT(Run(level), HasSubstr("] scene 0_LevelCompleted\n")) << Run(level);
    }
}

TEST_F(NarratorMachinesPlayTest, HarbourLevelTellsTheHelicopterTheGunBoatAndTheSpeedBoats) {
    const auto lines = Lines(Run(5));
    EXPECT_GE(InOrder(lines, {"area 1 reached (target 4)", "EnemyHelicopter approaching",
                              "ShipTank alerted, opens fire",
                              "enemy fire from /Levels/Level05/Harbour/ShipTank (1)",
                              "EnemyHelicopter at station 1, opens fire",
                              "enemy fire from /Level05Enemies(Clone)/Area1/EnemyHelicopter (1)",
                              "EnemyHelicopter blasts", "EnemyHelicopter destroyed",
                              "victory: level complete"}),
              0)
        << Run(5);
    // Shot down at its first station: nothing of it after that, and every line told once.
    const long down = InOrder(lines, {"EnemyHelicopter destroyed"});
    for (size_t i = static_cast<size_t>(down) + 1; i < lines.size(); ++i)
        EXPECT_THAT(lines[i].text, Not(HasSubstr("EnemyHelicopter"))) << lines[i].time;
    for (const char* once :
         {"EnemyHelicopter approaching", "EnemyHelicopter at station 1", "ShipTank alerted",
          "SpeedBoat1 laps its loop (1)", "SpeedBoat2 laps its loop (1)"}) {
        int n = 0;
        for (const Line& l : lines) n += l.text.starts_with(once);
        EXPECT_EQ(n, 1) << once << "\n" << Run(5);
    }
}

// The train's lines: its alert, each station's count rising one kill at a time to the target
// that moves the helicopter, the group woken and the next station begun, the jeep's drive and the
// tank's alert at the last station.
TEST_F(NarratorMachinesPlayTest, TrainLevelTellsStationsCountsGroupsAndTheJeep) {
    const auto lines = Lines(Run(6));
    EXPECT_GE(
        InOrder(lines, {"station 1: 0/3", "train alert raised", "area 1 reached (target 10)",
                        "station 1: 1/3", "station 1: 3/3, the helicopter moves to station 2",
                        "group Station2Enemies activated", "station 2 begins (", "Jeep appears",
                        "station 2: 4/4, the helicopter moves to station 3",
                        "group Station3Enemies activated", "station 3 begins (2), the last station",
                        "TankZombie alerted, opens fire", "Jeep stops at JeepStop"}),
        0)
        << Run(6);

    const std::regex count(
        R"(station (\d+): (\d+)(/(\d+))?(, the helicopter moves to station (\d+))?)");
    const std::regex begins(R"(station (\d+) begins \((\d+)(/\d+)?\).*)");
    std::map<int, int> last{{1, -1}};
    int current = 1, moves = 0;
    for (const Line& l : lines) {
        std::smatch m;
        if (std::regex_match(l.text, m, begins)) {
            const int station = std::stoi(m[1]);
            EXPECT_EQ(station, current + 1) << l.text;
            EXPECT_EQ(std::stoi(m[2]), last[station]) << "the count so far: " << l.text;
            current = station;
        } else if (std::regex_match(l.text, m, count)) {
            const int station = std::stoi(m[1]), n = std::stoi(m[2]);
            ASSERT_TRUE(last.count(station)) << "a station not yet counted: " << l.text;
            EXPECT_EQ(n, last[station] + 1) << "one line a kill: " << l.text;
            if (m[4].matched) {
                EXPECT_LE(n, std::stoi(m[4])) << l.text;
            }
            last[station] = n;
            if (m[6].matched) {
                ++moves;
                EXPECT_EQ(n, std::stoi(m[4])) << "moves at its target: " << l.text;
                EXPECT_EQ(std::stoi(m[6]), station + 1) << l.text;
                last[station + 1] = 0;
            }
        }
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(current, 3);
}

// The same narrator over the real level scene, with the test in charge instead of the autopilot.
class NarratorMachinesTest : public testing::InGameFixture {
  protected:
    void SetUp() override {
        narrator = std::make_unique<Narrator>(engine, out);
        narrator->Poll();
    }
    bool Run(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t <= seconds; t += engine.frameTime()) {
            if (done()) return true;
            engine.Step();
            narrator->Poll();
        }
        return done();
    }
    bool Said(const std::string& text) const {
        return out.str().find("] " + text + "\n") != std::string::npos;
    }
    // The lines that start with one of `prefixes`.
    std::vector<std::string> Of(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> kept;
        for (const Line& l : Lines(out.str()))
            for (const char* p : prefixes)
                if (l.text.starts_with(p)) kept.push_back(l.text);
        return kept;
    }

    std::ostringstream out;
    std::unique_ptr<Narrator> narrator;
};

// Left alone, the enemy helicopter strafes from both stations in turn; its end is told once and
// no move after it. The speed boats' laps come one loop's length apart.
TEST_F(NarratorMachinesTest, TellsTheHelicoptersStationsItsEndAndTheBoatsLaps) {
    Load(5);
    narrator->Poll();
    PlayIntro();
    ASSERT_TRUE(Run([&] { return Said("EnemyHelicopter crosses to station 1"); }, 40)) << out.str();
    auto* heli = engine.FindObjectOfType<HelicopterAi>();
    ASSERT_NE(heli, nullptr);
    heli->GetComponent<Hit_Helicopter>()->Blast();
    GameManager::sendAlert = true;
    Run([] { return false; }, 1);
    engine.Find("/Levels/Level05/Harbour/ShipTank")->SetActive(false);
    ASSERT_TRUE(Run([&] { return Said("SpeedBoat1 laps its loop (2)"); }, 20)) << out.str();
    Run([] { return false; }, 6);

    EXPECT_THAT(
        Of({"EnemyHelicopter", "ShipTank"}),
        ElementsAre("EnemyHelicopter approaching", "EnemyHelicopter at station 1, opens fire",
                    "EnemyHelicopter crosses to station 2", "EnemyHelicopter crosses to station 1",
                    "EnemyHelicopter destroyed", "ShipTank alerted, opens fire",
                    "ShipTank destroyed"));
    // The loop is 84.38 units long and the boats go 6 a second, straight at each point.
    std::map<std::string, std::vector<double>> laps;
    for (const Line& l : Lines(out.str()))
        if (const size_t at = l.text.find(" laps its loop ("); at != std::string::npos)
            laps[l.text.substr(0, at)].push_back(l.time);
    ASSERT_EQ(laps.size(), 2u);
    for (const auto& [boat, times] : laps) {
        ASSERT_GE(times.size(), 2u) << boat;
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 84.38 / 6, 0.05) << boat << " lap " << i + 1;
    }
}

// The tank of the last station: alerted when its group wakes, destroyed when its hit zone blasts
// (which also hides it).
TEST_F(NarratorMachinesTest, TellsTheTanksAlertAndItsEnd) {
    Load(6);
    narrator->Poll();
    auto* train = engine.FindObjectOfType<TrainMovement>();
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(train->allEnemies.size(), 3u);
    GameObject* group = train->allEnemies[2].get();  // hidden until the last station
    ASSERT_NE(group, nullptr);
    Run([] { return false; }, 1);
    GameManager::sendAlert = true;
    group->SetActive(true);
    Run([] { return false; }, 0.5);
    engine.Find("/Levels/Level06/Station3Enemies/TankZombie")->GetComponent<Hit_Tank>()->Blast();
    Run([] { return false; }, 0.5);

    EXPECT_THAT(Of({"TankZombie", "group "}),
                ElementsAre("group Station3Enemies activated", "TankZombie alerted, opens fire",
                            "TankZombie destroyed"));
}

}  // namespace
}  // namespace vx
