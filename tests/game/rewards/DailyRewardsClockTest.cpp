/*
 * Runs the menu's date check against a real HTTP server on the loopback address and checks which
 * answers open the calendar. A visit builds the run with its addresses, loads the menu and steps
 * frames until the check coroutine ends. The check goes in order through reachability, the
 * connection test page and the clock, and a failure at one stage must keep the later ones from
 * being asked. The server's request count proves how far it got.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/menus/SavedKeys.h"
#include "game/rewards/DailyRewards.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/platform/services/LoopbackServer.h"

namespace vx::testing {
namespace {

constexpr const char* kOpenBtn = "/Canvas/MenuPage/MenuSet/DailyRewardsBtn";
// The date is the part before the T; the time and the offset after it do not appear in the
// expected result.
constexpr const char* kAnswer =
    R"({"$id":"1","currentDateTime":"2024-03-07T10:00-05:00","dayOfTheWeek":"Thursday"})";

struct ClockCase {
    const char* name;
    const char* root;  // under the server; its clock answers at root + "/api/json/est/now"
    std::optional<std::string> date;  // nothing: the calendar stays closed
    // An empty text means that the log is not checked for this case.
    const char* logged;
    double timeoutSeconds = 10;  // of frame time, for every download
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

// The menu asking a web clock on 127.0.0.1 for today's date. The server answers a bounded
// number of requests and holds a slow answer for a bounded time.
class DailyRewardsClockTest : public RewardsFixture {
  protected:
    void SetUp() override {
        const std::string path = "/api/json/est/now";
        server.Serve("/", 200, "<html>up</html>", "text/html");
        server.Serve("/down", 404, "not here");
        server.Serve("/good" + path, 200, kAnswer, "application/json");
        server.Serve("/leapday" + path, 200, R"({"currentDateTime":"2024-02-29T23:59-05:00"})");
        // 2023 is not a leap year, so this date has the right form but names no real day.
        server.Serve("/baddate" + path, 200, R"({"currentDateTime":"2023-02-29T10:00-05:00"})");
        // The first ten characters are "2024-3-7 T", so a check of length alone would let this
        // through.
        server.Serve("/garbled" + path, 200, R"({"currentDateTime":"2024-3-7 T10:00"})");
        server.Serve("/nofield" + path, 200, R"({"time":"2024-03-07T10:00-05:00"})");
        // The closing brace is missing, so the JSON is incomplete as well as the date.
        server.Serve("/short" + path, 200, R"({"currentDateTime":"2024-03")");
        server.Serve("/empty" + path, 200, "");
        // The body is a good answer, so the status alone must cause the refusal.
        server.Serve("/failing" + path, 500, kAnswer);
        // The padding is as long as the whole limit, so the answer in front of it pushes the body
        // over. Spaces after the object are valid JSON, which leaves size as the only reason to
        // refuse it.
        server.Serve("/huge" + path, 200,
                     kAnswer + std::string(DailyRewards::kMaxClockAnswer, ' '));
        server.ServeHeld("/slow" + path);
        ASSERT_TRUE(server.Start());
    }
    // The run and its open connections end before the server stops.
    void TearDown() override { engine.reset(); }
    // The menu with the web clock at `root` and the test page at `check`; frames until the
    // date check has ended, waiting for the sockets between them.
    void Visit(const std::string& root, const std::string& check = "/",
               const char* reachability = "wifi", double timeoutSeconds = 10) {
        // The settings have to be in place before the scene loads, because loading the menu starts
        // the date check.
        Build({{"networkReachability", reachability},
               {"webClockUrl", server.Url(root)},
               {"connectionTestUrl", server.Url(check)},
               {"webTimeoutSeconds", timeoutSeconds}});
        Load("0_MenuScene");
        DailyRewards* calendar = DailyRewards::instance.get();
        ASSERT_NE(calendar, nullptr);
        // The frame limit turns a check that never ends into a failed assertion below instead of a
        // hang.
        for (int i = 0; i < 1000 && calendar->IsRunning("CheckConnection"); ++i) {
            Services::Of(*engine).web().WaitForActivity(20);
            engine->Step();
        }
        ASSERT_FALSE(calendar->IsRunning("CheckConnection"));
    }
    bool ButtonWorks() const { return Get<Button>(kOpenBtn)->interactable; }
    std::string Today() const { return DailyRewards::instance->sDate; }

    // This member is destroyed before the base fixture's members, so TearDown has to end the
    // engine itself while the server still exists.
    LoopbackServer server{16, 5};
};

class ClockAnswerTest : public DailyRewardsClockTest,
                        public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockAnswerTest, OnlyARealDateOpensTheCalendar) {
    const ClockCase& c = GetParam();
    Visit(c.root, "/", "wifi", c.timeoutSeconds);
    // The button, the stored date and the label must tell the same story: all set for a real date,
    // or the button closed and both texts empty.
    EXPECT_EQ(ButtonWorks(), c.date.has_value());
    EXPECT_EQ(Today(), c.date.value_or(""));
    EXPECT_EQ(Get<Text>("/Canvas/MenuPage/TodayDate")->text, c.date.value_or(""));
    if (*c.logged) {
        EXPECT_TRUE(Logged(c.logged)) << Dump();
    }
    // One request goes to the test page and one to the clock, so a bad answer is not asked for
    // again.
    EXPECT_EQ(server.requests(), 2);
    // Learning the date writes nothing; the day is saved once the calendar is opened.
    EXPECT_FALSE(SavedKeys::Has("PlayDateOld"));
}

// A timeout of 0.25 s is set just for the slow case, and the others keep the default of 10 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockAnswerTest,
    ::testing::Values(
        ClockCase{"GoodDate", "/good", "2024-03-07", ""},
        ClockCase{"LeapDay", "/leapday", "2024-02-29", ""},
        ClockCase{"NoSuchDay", "/baddate", std::nullopt, "holds no date of the form YYYY-MM-DD"},
        ClockCase{"Garbled", "/garbled", std::nullopt, "holds no date of the form YYYY-MM-DD"},
        ClockCase{"NoDateField", "/nofield", std::nullopt, "holds no date"},
        ClockCase{"CutShort", "/short", std::nullopt, "holds no date"},
        ClockCase{"EmptyAnswer", "/empty", std::nullopt, "holds no date"},
        ClockCase{"FailingStatus", "/failing", std::nullopt, "gave no date (HTTP 500)"},
        ClockCase{"OversizedAnswer", "/huge", std::nullopt, "larger than 16384 bytes"},
        ClockCase{"SlowPastTheTimeout", "/slow", std::nullopt, "timed out after 0.25 s", 0.25}),
    test::PrintedName());

TEST_F(DailyRewardsClockTest, AFailedConnectionTestAsksNoClock) {
    Visit("/good", "/down");
    EXPECT_FALSE(ButtonWorks());
    // The single request is the connection test itself.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(Logged("gave no answer (HTTP 404)")) << Dump();
}

TEST_F(DailyRewardsClockTest, WithoutANetworkNothingIsAsked) {
    Visit("/good", "/", "none");
    EXPECT_FALSE(ButtonWorks());
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(Logged("DailyRewards: no internet connection; the calendar stays closed"));
}

TEST_F(DailyRewardsClockTest, TheDateFromTheClockOpensTheCalendarOnItsFirstDay) {
    Visit("/good");
    ASSERT_TRUE(Click(kOpenBtn));
    // The claim button is pressed after the panel has had these frames to run its daily check and
    // set its day marks.
    engine->Step(31);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::PlayDateOld), "2024-03-07");
    EXPECT_EQ(SavedKeys::Get(SavedKeys::PlayGameCount), 1);
    ASSERT_TRUE(Click("/Canvas/DailyRewardsPage/ClaimBtn"));
    // With nothing stored, the first check makes the count 1, which offers reward index 0, worth
    // 500 coins.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), 500);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::dailyClaimed), "true");
}

// Trailing slashes are dropped, two as well as one, so the path joins with a single slash. An
// empty root gives an empty address and not a bare path.
TEST(DailyRewardsAddressTest, TheClockPathGoesUnderTheSetRoot) {
    EXPECT_EQ(DailyRewards::WebClockAddress("http://127.0.0.1:8080"),
              "http://127.0.0.1:8080/api/json/est/now");
    EXPECT_EQ(DailyRewards::WebClockAddress("https://clock.test//"),
              "https://clock.test/api/json/est/now");
    EXPECT_EQ(DailyRewards::WebClockAddress(""), "");
}

}  // namespace
}  // namespace vx::testing
