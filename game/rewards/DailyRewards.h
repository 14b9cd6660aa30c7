#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Button;
class Image;
class Text;

// The main menu's seven-day reward calendar. Today's date comes from a web clock once the
// network is known to be there; only then does the calendar button work. Opening the calendar
// grants the next day when exactly one calendar day has passed since the stored one, starts
// again at day 1 after a gap of eight days or more, and offers that day's reward: coins, energy,
// extra launcher rounds or a gun.
class DailyRewards : public Component {
  public:
    static inline Ref<DailyRewards> instance;
    static inline std::string isClaimedPrefs = "false";
    static inline std::string isLauncherRewardGained = "launcherrewardgained";

    std::string url;
    std::string urlDate;
    std::string sDate;
    bool delete_ = false;  // "delete": clears the whole store when the screen starts
    Ref<Button> dailyRewardButton;
    Ref<GameObject> dailyRewardPopup, dailyRewardCloseBtn, menuPage;
    Ref<Button> claimBtn;
    Ref<Text> claimBtnText;
    std::vector<Ref<GameObject>> outlineGlow;
    std::vector<Ref<GameObject>> rewardButtons;
    std::vector<Ref<Image>> tickImage;
    std::vector<Ref<Button>> rewardButton;
    Ref<Text> timeReaminedToCollectNextReward;
    int gameCount = 0;
    int dayCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void DailyPanel();
    void DailyCheck();
    void SetTickMarkOnDailyreward();
    void ClaimBtnClicked();
    void ActivateOutlineGlow(int count);
    void ActivateCloseBtn();
    void CloseButton();

    // Today's date ("YYYY-MM-DD") from a web clock's answer: the ten characters after the
    // currentDateTime field, when they are a real date.
    static std::optional<std::string> DateFromClockAnswer(std::string_view answer);
    // The date source under a web clock's root address; empty while no root is set.
    static std::string WebClockAddress(const std::string& root);

    static constexpr int kDays = 7;
    static constexpr size_t kMaxClockAnswer = 16 * 1024;
    static constexpr float kTickDelay = 0.5f;
    static constexpr float kCloseButtonDelay = 3;
    static constexpr float kSlideFromX = -1000;
    static constexpr float kSlideTime = 0.5f;

  private:
    Routine CheckConnection();
    Routine CheckDate();
    // Offers reward `index` as the new calendar day: not claimed yet, the claim open.
    void OfferDay(int index);
    // A button of the calendar by its place in `list`, or nullptr.
    template <class T>
    static T* At(const std::vector<Ref<T>>& list, int index);
    // The calendar button the player pressed, else the claim button.
    Button* PressedButton() const;
    void Refused(const std::string& why) const;
};

}  // namespace vx
