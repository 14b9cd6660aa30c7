#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/services/Picture.h"

namespace vx {

// The run's ad orchestration: the start flow from the start scene to the main menu, the values
// the remote configuration copies in, and the entry point every page calls for ads, reward
// videos, social and game-service requests and delayed coin payments. It lives for the run.
// The answer of a reward video: true when it was watched to the end.
using RewardVideoCallback = std::function<void(bool)>;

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
    enum class GameCategory {
        Driving = 0,
        Simulation = 1,
        Action = 2,
        Racing = 3,
        Casual = 4,
        Tapping = 5,
        Match3 = 6,
        Other = 7
    };
    enum class RewardType {
        WelcomeGift = 0,
        Coins = 1,
        DoubleCoins = 2,
        Resume = 3,
        WatchVideoAgain = 4
    };
    enum class RewardDescType {
        WelcomeGift = 0,
        WatchVideo = 1,
        Sharing = 2,
        Rating = 3,
        Notification = 4,
        Other = 5
    };
    using RewardVideoCallback = vx::RewardVideoCallback;
    using PicturePtr = std::shared_ptr<const Picture>;

    static constexpr float kMenuFallbackSeconds = 8;
    static constexpr int kStartSceneIndex = 0;
    static constexpr int kMenuSceneIndex = 1;
    static constexpr size_t kAdInPageCount = 6;

    Ref<GameObject> Loading;
    GameCategory Game_Category = GameCategory::Action;
    float menuAdDelay = 1;
    std::string AllCommonUrl;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::string ShareUrl;
    bool IsMenuAdOpened = false;
    float PopUpDelayTime = 1;
    int SessionCount = 0;
    int AdIndexAtRAdsList = 0;
    int AdIndexAtVideoRAdsList = 0;
    int WelcomeGiftReward = 0;
    int RewardToWatchAnotherVideo = 0;
    std::string RateDesc;
    std::string ShareDesc;
    std::array<int, kAdInPageCount> AdInPages{1, 0, 0, 4, 0, 6};
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;
    float LcAdDelay = 0;
    float LfAdDelay = 0;
    float PreLfAdDelay = 0;
    float LsAdDelay = 0;
    float UpgradeAdDelay = 0;
    int RateCoins = 0;
    int ShareCoins = 0;
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    int VideoRewardPriority = 0;
    float LastAdShownTime = 0;
    PicturePtr menuAdImg;
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    std::string MgLink;
    std::string ExitLink;
    bool IsMenuLoaded = false;
    std::string MenuAdUrl;
    std::vector<PicturePtr> MgImgList;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    RewardVideoCallback RewardSuccessEvent;
    bool isPopUpOpened = false;
    int RotationAdCheckCount = 0;
    int RotationVideoAdCheckCount = 0;
    static inline Ref<AdManager> instance;

    void Awake() override;
    void Start() override;
    void OnSceneLoaded(const std::string& sceneName) override;
    // Test seam: answers the pending reward video as an ad service would, once; nothing when
    // no video is pending. Nothing in the game calls it.
    void AnswerPendingVideoForTests(bool watched);
    bool videoPending() const { return static_cast<bool>(RewardSuccessEvent); }

    struct Call {
        PageType page;
        int level;
        int score;
    };
    // The pages' RunActions calls of this run, in order.
    const std::vector<Call>& calls() const { return calls_; }

    // The address of a category's menu-ad document on the configuration store whose root is
    // `storeRoot` and whose common folder is `commonFolder`; empty for a category outside the
    // list or when no store is set.
    static std::string MenuAdDocumentUrl(GameCategory category, const std::string& storeRoot,
                                         const std::string& commonFolder);
    static std::string CommonDocumentUrl(const std::string& storeRoot,
                                         const std::string& commonFolder);

    // Ad entry points: hooks that record the request and show nothing themselves.
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    void ShowAd();
    void RequestAd();
    void RequestAdWithDelay();
    void RequestRewardVideo();
    void SetInitialAdIndex();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    // Reward videos go to the ad service; the outcome arrives on a later frame.
    void ShowRewardVideo(int coins, RewardType type);
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    // Social hooks.
    void FacebookShare(int rewardCoins);
    void ShareIT();
    void YoutubeSubscribe(int coins);
    void TwitterFollow(int coins);
    void FBLike(int coins);
    void InstagramFollow(int coins);
    // Pages and panels that serve the request elsewhere.
    void ShowRatePopUp();
    void ShowSharePopUp();
    void ShowLeaderBoards();
    void ShowAchievements();
    void SubmitScore(int score);
    void UnlockAchievements(int LvlNo);
    void ShowMoreGames();
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowToast(std::string msg);
    void AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    bool CheckAndDisplayPopUp(int LvlNo);
    bool isWifi_OR_Data_Availble() const;
    // Start flow.
    void LoadFirstScene();
    void OpenMenuScene(float waitTime, bool IsFromXml);
    void GoToPush();

    // The start flow has passed the welcome gift and waits for the menu.
    bool waitingForMenu() const { return waitingForMenu_; }

  private:
    void AnswerPendingVideo(bool watched);
    Routine OpenMenuSceneAfter(float waitTime, bool fromXml);
    Routine PayCoinsAfter(float waitTime, int coins, RewardDescType type);
    void Hook(const std::string& what) const;
    // Skips a call to a page or controller that this build or scene does not have.
    void Skip(const std::string& what) const;

    bool waitingForMenu_ = false;
    bool welcomeOffered_ = false;
    std::vector<Call> calls_;
};

}  // namespace vx
