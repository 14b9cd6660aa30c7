/*
 * Imitates a game-services account in memory: sign-in sets a flag, and that flag decides whether
 * reports are kept. Answers to sign-ins and reports go through Answer into one deferred queue,
 * which Poll drives. A report is judged when it is made, so one sent in the same frame as the
 * first sign-in fails, because the flag is not set yet.
 */
#include "platform/services/OfflineGameServices.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace vx {

OfflineGameServices::OfflineGameServices(Engine& engine) : GameServices(engine) {
    signInSucceeds_ = engine.settings().GetBool("gameServicesSignIn", false);
}

void OfflineGameServices::Activate() {
    activated_ = true;
    Record("gameServices", "activate");
}

void OfflineGameServices::SetDefaultLeaderboard(const std::string& leaderboardId) {
    defaultLeaderboard_ = leaderboardId;
    Record("gameServices", "default leaderboard " + leaderboardId);
}

void OfflineGameServices::Authenticate(bool silent, Done done, Object* owner) {
    Record("gameServices", silent ? "sign in silently" : "sign in");
    // Copied now, so a ScriptSignIn call made before the answer affects later sign-ins only.
    const bool succeeds = signInSucceeds_;
    // Success sticks: a failed sign-in after a successful one does not sign the player out.
    Answer(succeeds, std::move(done), owner,
           [this, succeeds] { authenticated_ = authenticated_ || succeeds; });
}

void OfflineGameServices::ShowLeaderboard() {
    Record("gameServices", "show leaderboard");
}

void OfflineGameServices::ShowAchievements() {
    Record("gameServices", "show achievements");
}

void OfflineGameServices::ReportProgress(const std::string& achievementId, double percent,
                                         Done done, Object* owner) {
    char shown[32];
    // "%g" drops trailing zeros: 100.0 is recorded as "100" and 33.5 as "33.5".
    std::snprintf(shown, sizeof shown, "%g", percent);
    Record("gameServices", "progress " + achievementId + " " + shown);
    if (authenticated_ && !achievementId.empty()) {
        double& kept = progress_[achievementId];
        // A new achievement starts at 0 and progress never falls: reports of 60 and then 40 leave
        // 60.
        kept = std::max(kept, percent);
        Answer(true, std::move(done), owner);
    } else {
        Answer(false, std::move(done), owner);
    }
}

void OfflineGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Done done,
                                      Object* owner) {
    Record("gameServices", "score " + std::to_string(score) + " to " + leaderboardId);
    // An empty id fails the report; the default leaderboard is not put in its place.
    const bool ok = authenticated_ && !leaderboardId.empty();
    if (ok) scores_.push_back({score, leaderboardId});
    Answer(ok, std::move(done), owner);
}

bool OfflineGameServices::IsUnlocked(const std::string& achievementId) const {
    // Uses find because operator[] would add an entry for an unknown achievement.
    auto it = progress_.find(achievementId);
    return it != progress_.end() && it->second >= 100.0;
}

void OfflineGameServices::Answer(bool success, Done done, Object* owner,
                                 std::function<void()> settle) {
    answers_.After(
        1, owner,
        [success, done = std::move(done)] {
            if (done) done(success);
        },
        std::move(settle));
}

void OfflineGameServices::Poll() {
    answers_.Poll();
}

}  // namespace vx
