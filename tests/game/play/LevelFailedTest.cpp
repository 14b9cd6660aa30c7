#include <gmock/gmock.h>

#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/LevelFailed.h"
#include "platform/services/ServiceLog.h"
#include "tests/CaseName.h"
#include "tests/game/play/ResultScreenFixture.h"

namespace vx {
namespace {

using testing::ResultScreenFixture;

constexpr const char* kContent = "/Canvas/LFPage/Content";
constexpr const char* kHint = "/Canvas/LFPage/UpgradeHelp";

class LevelFailedTest : public ResultScreenFixture {
  protected:
    LevelFailed* Screen() const { return engine.FindObjectOfType<LevelFailed>(); }
    void OpenOnLevel(int level) {
        LevelSelection::selectedLevel = level;
        Open("0_LevelFailed");
        ASSERT_NE(Screen(), nullptr);
    }
    static void Own(std::initializer_list<int> guns) {
        for (int g : guns)
            SavedKeys::Set(SavedKeys::GunUnlocked(g), std::string(SavedKeys::kUnlocked));
    }
};

TEST_F(LevelFailedTest, EachMessageFillsItsSlots) {
    const struct {
        int num;
        const char *title, *line1, *line2, *line3;
    } rows[] = {
        {0, "Battle Lost!", "", "Failing is simply the opportunity!\nto begin again.", ""},
        {1, "Battle Lost!", "\nNever Give Up, Try Again!", "", ""},
        {2, "", "", "", "Never Give Up, Try Again!"},
        {3, "Battle Lost! ", "", "Failing is simply the opportunity!\nto begin again.", ""}};
    for (const auto& r : rows)
        EXPECT_EQ(SceneAfterPressing("0_LevelFailed", r.press, r.after), r.scene);
}

TEST_F(LevelFailedTest, MoreGamesAsksTheWebView) {
    AddAdManager();
    OpenOnLevel(2);
    engine.system<ServiceLog>()->TakeNew();
    ASSERT_TRUE(engine.system<UISystem>()->Click(Obj(std::string(kContent) + "/MoreGamesBtn")));
    const auto requests = engine.system<ServiceLog>()->TakeNew();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].detail, "ShowMoreGames");
}

}  // namespace
}  // namespace vx
