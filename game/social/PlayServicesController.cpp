/*
 * Connects the menus to the game services client and reports levels and scores to it. Start
 * activates the client and reads the leaderboard and achievement ids from the settings, so it must
 * run before anything is reported. Sign-in, automatic or tapped, passes through Authenticate,
 * whose answer comes back by callback and is remembered in the saved keys when it succeeds. That
 * remembered success decides whether a later automatic sign-in is silent. Reports are sent only
 * while signed in and are not queued for later.
 */
#include "game/social/PlayServicesController.h"

#include <algorithm>

#include "game/menus/SavedKeys.h"
#include "platform/core/Settings.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"

namespace vx {

namespace {

constexpr double kUnlocked = 100.0;

// The comma-separated ids of a setting, spaces around each trimmed.
std::vector<std::string> SplitIds(const std::string& list) {
    // Empty parts keep their place, because an id's position ties it to the level at the same
    // position: "a1, b2,,c3" gives a1, b2, an empty id and c3. The loop also runs with start equal
    // to the size, so a trailing comma yields a last empty id.
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= list.size()) {
        // After the last comma find gives npos, which min turns into the end of the list.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string part = list.substr(start, comma - start);
        const size_t first = part.find_first_not_of(' ');
        ids.push_back(first == std::string::npos
                          ? std::string()
                          : part.substr(first, part.find_last_not_of(' ') - first + 1));
        start = comma + 1;
    }
    // An empty or all-blank setting comes out as one empty id, which here becomes no ids.
    if (ids.size() == 1 && ids[0].empty()) ids.clear();
    return ids;
}

GameServices& Client(Engine& engine) {
    return Services::Of(engine).gameServices();
}

}  // namespace

void PlayServicesController::Awake() {
    instance = this;
    IsCheckedSignIn = false;
}

void PlayServicesController::Start() {
    GameServices& client = Client(engine());
    client.Activate();
    leaderboardId_ = engine().settings().GetString("gameServicesLeaderboardId");
    if (!leaderboardId_.empty()) client.SetDefaultLeaderboard(leaderboardId_);
    engine().log().Write(std::string("PlayServicesController: the local user is ") +
                         (client.IsAuthenticated() ? "signed in" : "not signed in"));
    const std::vector<std::string> ids =
        SplitIds(engine().settings().GetString("gameServicesAchievementIds"));
    if (ids.size() > kConfiguredAchievements)
        engine().log().Write("PlayServicesController: " + std::to_string(ids.size()) +
                             " achievement ids are set; the first " +
                             std::to_string(kConfiguredAchievements) + " are used");
    // Missing ids become empty slots, which Check_UnlockAchievement treats as not set. With three
    // ids, slots 0 to 2 are filled and slots 3 and 4 are emptied.
    for (size_t i = 0; i < kConfiguredAchievements; ++i)
        AchievementIds[i] = i < ids.size() ? ids[i] : std::string();
    if (autoSignInDelay >= 0) Invoke("CheckAutoSignIn", autoSignInDelay);
}

bool PlayServicesController::SignedIn() const {
    return Client(engine()).IsAuthenticated();
}

void PlayServicesController::CheckAutoSignIn() {
    // Once per controller: Awake clears the flag, and it is set before the attempt, so a failed
    // sign-in is not repeated from here.
    if (IsCheckedSignIn) return;
    IsCheckedSignIn = true;
    // A player signed in by an earlier controller of this run needs no second sign-in.
    if (SignedIn()) return;
    if (SavedKeys::Is(SavedKeys::IsGoogleAuthenticate, SavedKeys::kTrue))
        Authenticate(true);
    else
        SignIn();
}

void PlayServicesController::SignIn() {
    if (SignedIn()) return;
    Authenticate(false);
}

void PlayServicesController::Authenticate(bool silent) {
    mAuthenticating = true;
    // The answer may come after this menu has gone; the first success is remembered all the same.
    Client(engine()).Authenticate(silent, [self = Ref<PlayServicesController>(this)](bool ok) {
        if (self)
            self->SignInCallback(ok);
        else
            RememberSignIn(ok);
    });
}

void PlayServicesController::SignInCallback(bool success) {
    mAuthenticating = false;
    RememberSignIn(success);
}

// Static and on Engine::Current(), since it may run when no controller is left to supply the
// engine.
void PlayServicesController::RememberSignIn(bool success) {
    Engine::Current().log().Write(std::string("PlayServicesController: sign-in ") +
                                  (success ? "succeeded" : "failed"));
    // A failure leaves an earlier success stored, so the next automatic sign-in is still a silent
    // one.
    if (success) SavedKeys::Set(SavedKeys::IsGoogleAuthenticate, std::string(SavedKeys::kTrue));
}

void PlayServicesController::ShowLeaderBoards() {
    // Signed out, the tap only signs in; the player taps again to see the screen.
    if (SignedIn())
        Client(engine()).ShowLeaderboard();
    else
        SignIn();
}

void PlayServicesController::ShowAchievements() {
    if (SignedIn())
        Client(engine()).ShowAchievements();
    else
        SignIn();
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
    // The level's position selects the id. With levels 5, 10 and 20, level 10 is found at position
    // 1 and unlocks AchievementIds[1]; a level listed twice uses its first position.
    const auto at =
        std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (at == UnlockAchievementsInLvls.end()) return;
    const auto i = static_cast<size_t>(at - UnlockAchievementsInLvls.begin());
    if (!SignedIn()) return;
    if (i >= AchievementIds.size() || AchievementIds[i].empty()) {
        // insert tells whether the position is new, so replaying the level logs the gap only once
        // per controller.
        if (missingIdsLogged_.insert(i).second)
            engine().log().Write("PlayServicesController: level " + std::to_string(LvlNo) +
                                 " is at position " + std::to_string(i) +
                                 ", which has no achievement id; nothing reported");
        return;
    }
    const std::string id = AchievementIds[i];
    // The answer may arrive after the controller has gone, so the callback holds the engine and a
    // copy of the id, not this.
    Client(engine()).ReportProgress(id, kUnlocked, [&e = engine(), id](bool ok) {
        e.log().Write("PlayServicesController: achievement " + id +
                      (ok ? " unlocked" : " not unlocked"));
    });
}

void PlayServicesController::SubmitScoreToLB(int score) {
    if (!SignedIn()) return;
    // Start leaves the id empty when the setting is not set, and a score then has nowhere to go.
    if (leaderboardId_.empty()) {
        engine().log().Write("PlayServicesController: no leaderboard id is set; score " +
                             std::to_string(score) + " not reported");
        return;
    }
    Client(engine()).ReportScore(score, leaderboardId_, [&e = engine(), score](bool ok) {
        e.log().Write("PlayServicesController: score " + std::to_string(score) +
                      (ok ? " reported" : " not reported"));
    });
}

VX_REFLECT(PlayServicesController) {
    t.Field("mAuthenticating", &PlayServicesController::mAuthenticating);
    t.Static("instance", &PlayServicesController::instance);
    t.Field("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls);
    t.Field("IsCheckedSignIn", &PlayServicesController::IsCheckedSignIn);
    t.Field("autoSignInDelay", &PlayServicesController::autoSignInDelay);
    t.Method("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn);
    t.Method("SignIn", &PlayServicesController::SignIn);
    t.Method("SignInCallback", &PlayServicesController::SignInCallback);
    t.Method("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards);
    t.Method("ShowAchievements", &PlayServicesController::ShowAchievements);
    t.Method("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement);
    t.Method("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB);
}

}  // namespace vx
