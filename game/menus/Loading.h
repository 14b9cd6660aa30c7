#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Image;
class Slider;
class Text;
struct AsyncLoad;

// The loading screen: shows one of its backgrounds at random, loads the scene named by
// `nextlevel` in the background and shows the progress on a bar, a label and a slider. A target
// that cannot be loaded is logged and the main menu is loaded instead.
class Loading : public Component {
  public:
    static inline std::string nextlevel;
    static inline Ref<Loading> instance;
    // The loading screen of the scene, found there the first time it is asked for.
    static Loading* Instance();

    Ref<Image> fillBar;
    Ref<Text> progressTxt;
    Ref<Slider> _slider;
    std::vector<Ref<GameObject>> Bgs;
    int randomBg = 0;
    std::shared_ptr<AsyncLoad> AsyncOperationObj;
    float progressScaleValue = 0;

    void Start() override;
    void Update() override;
    void NextScene();

    // The bar's fill for a load progress of p (0 to 1).
    static float BarValue(float p);
    // The whole-number percentage the label and the slider show for p; it reaches 100 at 0.9.
    static int ShownPercent(float p);

    static constexpr const char* kMenuScene = "0_MenuScene";

  private:
    static inline Ref<Loading> _instance;
    // Gives up on a target that failed and opens the menu; false when there is nothing left.
    bool FallBackToMenu();
    bool fellBack_ = false;
};

}  // namespace vx
