/*
 * Shows the stars stored for one level when the component starts.
 */
#include "game/play/AssignStars.h"

#include "game/menus/SavedKeys.h"

namespace vx {

void AssignStars::Start() {
    const int earned = SavedKeys::Get(SavedKeys::LevelStars(currentLevel));
    // A count outside 1 to 3 shows none; a count of 2 lights indexes 0 and 1.
    const int shown = earned >= 1 && earned <= 3 ? earned : 0;
    for (size_t i = 0; i < stars.size(); ++i)
        if (GameObject* star = stars[i].get()) star->SetActive(static_cast<int>(i) < shown);
}

VX_REFLECT(AssignStars) {
    t.Field("currentLevel", &AssignStars::currentLevel);
    t.Field("stars", &AssignStars::stars);
}

}  // namespace vx
