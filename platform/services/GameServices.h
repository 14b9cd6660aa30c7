#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/Service.h"

namespace vx {

class Object;

// The phone's game-services client: sign-in, a leaderboard and achievements.
class GameServices : public Service {
  public:
    using Interface = GameServices;
    using Service::Service;
    ~GameServices() override;

    // Results arrive on a later frame; dropped when `owner` (if given) has gone by then.
    using Done = std::function<void(bool success)>;

    // Builds the default client configuration, initialises and activates the client.
    virtual void Activate() = 0;
    virtual void SetDefaultLeaderboard(const std::string& leaderboardId) = 0;
    // True only after a sign-in of this run succeeded.
    virtual bool IsAuthenticated() const = 0;
    // A silent sign-in shows no screen.
    virtual void Authenticate(bool silent, Done done, Object* owner = nullptr) = 0;
    virtual void ShowLeaderboard() = 0;
    virtual void ShowAchievements() = 0;
    // 100 percent unlocks the achievement.
    virtual void ReportProgress(const std::string& achievementId, double percent, Done done,
                                Object* owner = nullptr) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done,
                             Object* owner = nullptr) = 0;
};

}  // namespace vx
