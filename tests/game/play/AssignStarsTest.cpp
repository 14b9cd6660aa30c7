#include "game/menus/SavedKeys.h"
#include "game/play/AssignStars.h"
#include "platform/core/Core.h"

namespace vx {
namespace {

TEST(AssignStarsTest, ALevelCardShowsTheBestStarsStoredForItsLevel) {
    const struct {
        int stored;
        int shown;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto& r : rows) {
        Engine engine;
        SavedKeys::Set(SavedKeys::LevelStars(7), r.stored);
        SavedKeys::Set(SavedKeys::LevelStars(8), 3);  // another level's
        GameObject* card = engine.CreateObject("Card7");
        auto* a = card->AddComponent<AssignStars>();
        a->currentLevel = 7;
        for (int k = 0; k < 3; ++k) a->stars.push_back(engine.CreateObject("Star", card));
        engine.Step();
        int shown = 0;
        for (int k = 0; k < 3; ++k) {
            const bool on = a->stars[static_cast<size_t>(k)]->activeSelf();
            EXPECT_EQ(on, k < r.shown) << "stored " << r.stored << ", star " << k + 1;
            shown += on;
        }
        EXPECT_EQ(shown, r.shown);
    }
}

}  // namespace
}  // namespace vx
