/*
 * Drives a scene change from start to finish: Start picks a background and schedules NextScene,
 * which begins the asynchronous load, and Update then polls that load and draws its progress.
 * AsyncOperationObj is the state they share; while it is null, Update does nothing. A failed load
 * is swapped for the menu scene once, and a second failure ends the attempt.
 */
#include "game/menus/Loading.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// Fills the bar early: it is full from a progress of about 0.87 (1 / 1.15).
constexpr float kBarScale = 1.15f;
// At a progress of 0.9 this gives 100.35, shown as 100; at 0.5 it gives 55.75, shown as 56.
constexpr double kLabelScale = 100 * 1.115;
constexpr float kFirstLoadDelay = 0.1f;

}  // namespace

Loading* Loading::Instance() {
    if (!_instance) _instance = Engine::Current().FindObjectOfType<Loading>();
    return _instance.get();
}

float Loading::BarValue(float p) {
    return std::clamp(p * kBarScale, 0.0f, 1.0f);
}

int Loading::ShownPercent(float p) {
    // Halves go to the even neighbour, the default rounding of the floating-point environment.
    return static_cast<int>(std::nearbyint(static_cast<double>(p) * kLabelScale));
}

void Loading::Start() {
    if (!Bgs.empty()) {
        randomBg = engine().random().Range(0, static_cast<int>(Bgs.size()));
        if (GameObject* bg = Bgs[static_cast<size_t>(randomBg)].get()) bg->SetActive(true);
    }
    instance = this;
    // The delay also means the default target below is in place before NextScene reads it.
    Invoke("NextScene", kFirstLoadDelay);
    progressScaleValue = 0;
    if (nextlevel.empty()) nextlevel = kMenuScene;
}

void Loading::NextScene() {
    AsyncOperationObj = engine().LoadSceneAsync(nextlevel);
    // Handles a load that has failed already on return; Update catches one that fails later.
    if (AsyncOperationObj->failed) FallBackToMenu();
}

bool Loading::FallBackToMenu() {
    const std::string failed = AsyncOperationObj ? AsyncOperationObj->scene : nextlevel;
    // Stops when the menu was already tried or was itself the target, so the recursive call below
    // goes one level deep at most.
    if (fellBack_ || failed == kMenuScene) {
        engine().log().Write("Loading: the scene '" + failed + "' could not be loaded");
        // With the handle gone Update returns at once, so the failure is not logged again every
        // frame.
        AsyncOperationObj.reset();
        return false;
    }
    engine().log().Write("Loading: the scene '" + failed +
                         "' could not be loaded; opening the main menu instead");
    fellBack_ = true;
    AsyncOperationObj = engine().LoadSceneAsync(kMenuScene);
    if (AsyncOperationObj->failed) return FallBackToMenu();
    return true;
}

void Loading::Update() {
    if (!AsyncOperationObj) return;
    // After a successful fallback the handle is the menu's load, so the lines below already show
    // the new progress.
    if (AsyncOperationObj->isDone && AsyncOperationObj->failed && !FallBackToMenu()) return;
    const float p = AsyncOperationObj->progress;
    progressScaleValue = BarValue(p);
    if (fillBar) fillBar->SetFillAmount(progressScaleValue);
    const int n = ShownPercent(p);
    if (progressTxt) progressTxt->text = "Loading " + std::to_string(n) + "%";
    if (_slider) _slider->SetValue(static_cast<float>(n));
}

VX_REFLECT(Loading) {
    t.Static("nextlevel", &Loading::nextlevel);
    t.Static("instance", &Loading::instance);
    t.Field("fillBar", &Loading::fillBar);
    t.Field("progressTxt", &Loading::progressTxt);
    t.Field("_slider", &Loading::_slider);
    t.Field("Bgs", &Loading::Bgs);
    t.Field("randomBg", &Loading::randomBg);
    t.Field("progressScaleValue", &Loading::progressScaleValue);
    t.Method("NextScene", &Loading::NextScene);
}

}  // namespace vx
