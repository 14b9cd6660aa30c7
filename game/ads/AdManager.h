#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The answer of a reward video: true when it was watched to the end.
using RewardVideoCallback = std::function<void(bool)>;

// Ad orchestration entry point. The ad hooks are empty in this game; every call is recorded
// so tests and narration can see which page asked for what.
class AdManager : public Component {
  public:
    enum class PageType {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LC = 4,
        LF = 5,
        PreLF = 6
    };
    static inline Ref<AdManager> instance;
    // The reward video asked for last; nothing answers it until an ad service is wired in.
    RewardVideoCallback RewardSuccessEvent;

    // Exit page link of the remote configuration; empty until a configuration sets it.
    std::string ExitLink;

    void Awake() override;
    void RunActions(PageType page, int levelNumber, int score);
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    void ShowToast(std::string msg);
    // Forwarded to the web view and the game services; recorded as requests.
    void ShowMoreGames();
    void ShowLeaderBoards();
    void ShowAchievements();
    // This build never reaches a network.
    bool isWifi_OR_Data_Availble() const { return false; }

    // Test seam: answers the pending reward video as an ad service would, once; nothing when
    // no video is pending. Nothing in the game calls it.
    void AnswerPendingVideoForTests(bool watched);
    bool videoPending() const { return static_cast<bool>(RewardSuccessEvent); }

    struct Call {
        PageType page;
        int level;
        int score;
    };
    const std::vector<Call>& calls() const { return calls_; }

  private:
    void Record(const std::string& kind, const std::string& detail);
    std::vector<Call> calls_;
};

}  // namespace vx
