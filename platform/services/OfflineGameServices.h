#pragma once
#include <map>
#include <vector>

#include "platform/services/DeferredCalls.h"
#include "platform/services/GameServices.h"

namespace vx {

// Game services of headless and desktop runs. A sign-in succeeds or fails as the setting
// "gameServicesSignIn" (false by default) or ScriptSignIn says, on the next frame. Reports are
// kept here while signed in and fail otherwise; screens are recorded.
class OfflineGameServices : public GameServices {
  public:
    struct Score {
        int64_t score;
        std::string leaderboardId;
    };

    explicit OfflineGameServices(Engine& engine);

    void Activate() override;
    void SetDefaultLeaderboard(const std::string& leaderboardId) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(bool silent, Done done, Object* owner = nullptr) override;
    void ShowLeaderboard() override;
    void ShowAchievements() override;
    void ReportProgress(const std::string& achievementId, double percent, Done done,
                        Object* owner = nullptr) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, Done done,
                     Object* owner = nullptr) override;

    // Test hook: whether the next sign-ins succeed.
    void ScriptSignIn(bool succeeds) { signInSucceeds_ = succeeds; }

    bool activated() const { return activated_; }
    const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }
    const std::vector<Score>& scores() const { return scores_; }
    // Highest progress reported per achievement.
    const std::map<std::string, double>& progress() const { return progress_; }
    bool IsUnlocked(const std::string& achievementId) const;

    void Poll() override;

  private:
    void Answer(bool success, Done done, Object* owner, std::function<void()> settle = {});

    DeferredCalls answers_;
    bool signInSucceeds_ = false;
    bool activated_ = false;
    bool authenticated_ = false;
    std::string defaultLeaderboard_;
    std::vector<Score> scores_;
    std::map<std::string, double> progress_;
};

}  // namespace vx
