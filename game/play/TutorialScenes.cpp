/*
 * Compares whole names, because the first scene's name begins the second's.
 */
#include "game/play/TutorialScenes.h"

namespace vx {

bool TutorialScenes::IsFirst(const std::string& scene) {
    return scene == kFirst;
}

bool TutorialScenes::IsSecond(const std::string& scene) {
    return scene == kSecond;
}

}  // namespace vx
