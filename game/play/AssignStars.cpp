#include "game/play/AssignStars.h"

#include "game/menus/SavedKeys.h"
#include "game/play/StarReveal.h"

namespace vx {

void AssignStars::Start() {
    StarReveal::HideAll(stars);
    const int best = SavedKeys::Get(SavedKeys::LevelStars(currentLevel));
    // A stored value outside 1..3 shows none.
    if (best < 1 || best > 3) return;
    for (int k = 0; k < best && k < static_cast<int>(stars.size()); ++k)
        if (stars[static_cast<size_t>(k)]) stars[static_cast<size_t>(k)]->SetActive(true);
}

VX_REFLECT(AssignStars) {
    t.Field("currentLevel", &AssignStars::currentLevel);
    t.Field("stars", &AssignStars::stars);
}

}  // namespace vx
