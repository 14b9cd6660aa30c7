/*
 * Plays result screens in the engine and compares the narrator's text with the exact lines
 * expected. OpenNarrated attaches the narrator and opens the scene, Run steps the engine and polls
 * after each frame, and Lines takes what was written since it was last called. A test therefore
 * reads as a series of stages, each seeing only its own lines.
 */
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/vantorix/Narrator.h"
#include "game/ads/AdManager.h"
#include "game/menus/SavedKeys.h"
#include "game/play/LevelComplete.h"
#include "game/play/LevelFailed.h"
#include "game/play/Timer.h"
#include "tests/game/play/ResultScreenFixture.h"

namespace vx {
namespace {

using ::testing::ElementsAre;

// The narrator over a result screen opened after a level.
class ResultNarratorTest : public testing::ResultScreenFixture {
  protected:
    void OpenNarrated(const std::string& scene) {
        // The narrator is made before the scene opens, and the poll afterwards writes the opening
        // lines without a frame being stepped.
        narrator = std::make_unique<Narrator>(engine, out);
        Open(scene);
        narrator->Poll();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += engine.frameTime()) {
            engine.Step();
            narrator->Poll();
        }
    }
    // The lines since the last call, without their time stamps and scene loads.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::istringstream in(out.str().substr(read_));
        // Moves the mark to the end, so the next call starts after the text taken here.
        read_ = out.str().size();
        for (std::string l; std::getline(in, l);) {
            l = l.substr(l.find("] ") + 2);
            if (!l.starts_with("scene ")) lines.push_back(l);
        }
        return lines;
    }

    std::ostringstream out;
    std::unique_ptr<Narrator> narrator;
    size_t read_ = 0;
};

TEST_F(ResultNarratorTest, TellsTheLevelCompleteScreensResultsStarsAndCoins) {
    AdManager* ads = AddAdManager();
    // The 100 coins saved here plus the reward of 5150 make the 5250 the screen tells.
    SavedKeys::Set(SavedKeys::totalMoney, 100);
    Finish({3, 6, 1, 3150, 2, 40});
    OpenNarrated("0_LevelCompleted");
    EXPECT_THAT(Lines(),
                ElementsAre("level complete screen: kills \"6\", head shots \"1\", time "
                            "\"2:40\", reward \"5150\"",
                            "level complete screen: 2 stars, bronze medal", "coins \"5250\""));
    Run(3);
    EXPECT_THAT(Lines(), ElementsAre("star 1 shown", "star 2 shown"));
    LevelComplete::_instance->Claim2Xreward();
    // The claim pays once the video is answered: coins go from 5250 to 13550, and the line appears
    // at the next poll.
    ads->AnswerPendingVideoForTests(true);
    Run(0.1);
    EXPECT_THAT(Lines(), ElementsAre("coins \"13550\""));
}

TEST_F(ResultNarratorTest, TellsTheFailedScreensTextsAndItsHint) {
    // The screen counts the present failure too, so a count of 1 is told as 2.
    LevelFailed::failCount = 1;
    OpenNarrated("0_LevelFailed");
    const std::vector<std::string> opening = Lines();
    // Asserted, since the checks below index the first line.
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_THAT(opening[0], ::testing::StartsWith("level failed screen: \""));
    EXPECT_THAT(opening[0], ::testing::EndsWith(" (failures 2)"));
    engine.FindObjectOfType<LevelFailed>()->OnNext();
    Run(0.1);
    EXPECT_THAT(Lines(),
                ElementsAre("level failed screen: hint \"Share and unlock the weapon  / to clear "
                            "the level.\""));
}

TEST_F(ResultNarratorTest, TellsTheTutorialsCompletionScreen) {
    SavedKeys::Set(SavedKeys::playedTutorial, 1);
    OpenNarrated("0_TutorialLevelComplete");
    // Lines was not called after opening, so the screen's own line and the three stars arrive
    // together.
    Run(3);
    EXPECT_THAT(Lines(), ElementsAre("tutorial complete screen: 3 stars, \"Well done, soldier! "
                                     "Pick your gun: the missions are waiting.\"",
                                     "star 1 shown", "star 2 shown", "star 3 shown"));
}

}  // namespace
}  // namespace vx
