#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The game's side of the phone's game services: sign-in (silent once a sign-in has succeeded
// before), the leaderboard and achievement screens, score reports to the one leaderboard and
// achievements unlocked by level number. Everything but the two screens does nothing while the
// player is signed out.
class PlayServicesController : public Component {
  public:
    static constexpr size_t kAchievementSlots = 10;
    static constexpr size_t kConfiguredAchievements = 5;

    bool mAuthenticating = false;
    static inline Ref<PlayServicesController> instance;
    // The level at position i unlocks achievement i.
    std::vector<int> UnlockAchievementsInLvls;
    std::array<std::string, kAchievementSlots> AchievementIds;
    bool IsCheckedSignIn = false;
    // Seconds after the scene starts at which the scene runs CheckAutoSignIn; negative: never.
    float autoSignInDelay = -1;

    void Awake() override;
    void Start() override;

    void CheckAutoSignIn();
    void SignIn();
    void SignInCallback(bool success);
    void ShowLeaderBoards();
    void ShowAchievements();
    void Check_UnlockAchievement(int LvlNo);
    void SubmitScoreToLB(int score);

    const std::string& leaderboardId() const { return leaderboardId_; }

  private:
    void Authenticate(bool silent);
    // Stores the first success for the silent sign-ins of later runs.
    static void RememberSignIn(bool success);
    bool SignedIn() const;

    std::string leaderboardId_;
    // Positions already reported as having no achievement id.
    std::set<size_t> missingIdsLogged_;
};

}  // namespace vx
