#pragma once
#include <functional>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Text;

// The rate prompt: a row of stars; four or five lead to the store's rating page, fewer to a
// thank-you. Either way the player is not asked again. Hidden from creation until opened.
class RatePage : public Component {
  public:
    // A component's answer to a rating or a thank-you, kept under the component that added it.
    struct SuccessCallback {
        const Object* owner;
        std::function<void()> call;
    };

    static inline Ref<RatePage> instance;
    Ref<GameObject> PopUp;
    std::vector<Ref<GameObject>> FillStars;
    Ref<GameObject> RateBtn;
    Ref<GameObject> ThankYouBtn;
    Ref<Text> Desc;
    static inline std::vector<SuccessCallback> RateSuccessCallBack;

    static constexpr int kStoreStars = 4;
    static constexpr float kRewardDelay = 2;

    // One entry per owner: adding again replaces its callback.
    static void AddRateSuccess(const Object* owner, std::function<void()> call);
    static void RemoveRateSuccess(const Object* owner);

    void Awake() override;
    void Open();
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();
    void Close();

  private:
    static void RaiseRateSuccess();
};

}  // namespace vx
