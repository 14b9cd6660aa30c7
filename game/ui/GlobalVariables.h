#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

// Class-wide names and counts of the game, kept in one place for tools; no operation reads
// them.
class GlobalVariables : public Component {
  public:
    static inline const std::string menuScene = "0_MenuScene";
    static inline const std::string loadingScene = "0_Loading";
    static inline const std::string selectModeScene = "0_SelectMode";
    static inline const std::string levelSelectionScene = "0_LevelSelection";
    static inline const std::string gunSelectionScene = "0_GunSelection";
    static inline const std::string gameScene = "0_InGame";
    static inline const std::string levelCompleteScene = "0_LevelCompleted";
    static inline const std::string levelFailedScene = "0_LevelFailed";
    static constexpr int totalLevels = 20;
};

}  // namespace vx
