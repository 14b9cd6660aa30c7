#include "game/rewards/FreeGiftTimer.h"

#include "game/play/LevelComplete.h"
#include "game/play/Timer.h"
#include "game/rewards/GiftPage.h"
#include "platform/ui/Text.h"

namespace vx {

void FreeGiftTimer::Awake() {
    if (current && current.get() != this) {
        // The clock's scene loaded again: the running clock goes on and shows its count on
        // this copy's label when its own went with an earlier scene.
        if (!current->TimerGui && TimerGui) {
            current->TimerGui = TimerGui;
            if (!current->shown_.empty()) TimerGui->text = current->shown_;
        }
        engine().log().Write("FreeGiftTimer: one runs already; " + gameObject()->Path() +
                             " is destroyed");
        engine().Destroy(gameObject());
        return;
    }
    current = this;
}

void FreeGiftTimer::Start() {
    if (current.get() != this) return;
    engine().DontDestroyOnLoad(gameObject());
    StartCoroutine(OneSecondClock(), "OneSecondClock");
}

Routine FreeGiftTimer::OneSecondClock() {
    for (;;) {
        co_await WaitSeconds{1};
        CountDown();
    }
}

bool FreeGiftTimer::RunOut() const {
    return Minutes < 0 || !(Minutes > 0 || Seconds > 0);
}

void FreeGiftTimer::CountDown() {
    // A clock set at or below zero has nothing left to count: the gift is won at once.
    if (RunOut()) {
        Win();
        return;
    }
    if (Seconds <= 0) {
        MinusMinute();
        Seconds = 60;
    }
    MinusSeconds();
    if (RunOut()) Win();
}

void FreeGiftTimer::Win() {
    Minutes = kCycleMinutes;
    Seconds = 0;
    FreeGiftWon = true;
    if (engine().activeSceneName() == kOfferScene) ShowFreeGift();
}

void FreeGiftTimer::MinusSeconds() {
    Seconds -= 1;
    shown_ = Timer::Format(Minutes, Seconds);
    if (TimerGui) TimerGui->text = shown_;
}

void FreeGiftTimer::MinusMinute() {
    Minutes -= 1;
}

void FreeGiftTimer::StopTimer() {
    Minutes = 0;
    Seconds = 0;
}

void FreeGiftTimer::OnSceneLoaded(const std::string& sceneName) {
    if (current.get() == this && sceneName == kOfferScene) ShowFreeGift();
}

void FreeGiftTimer::ShowFreeGift() {
    if (FreeGiftWon) Invoke("ShowPopUp", kOfferDelay);
}

void FreeGiftTimer::ShowPopUp() {
    LevelComplete* screen = LevelComplete::_instance.get();
    if (!screen || !screen->freeGiftPopUp) return;
    GameObject* popUp = screen->freeGiftPopUp.get();
    if (!popUp->activeSelf()) {
        popUp->SetActive(true);
        return;
    }
    // Shown and claimed before on this visit: it opens again for the next gift.
    if (auto* page = popUp->GetComponent<GiftPage>(); page && !page->isOpen()) page->OpenPopUp();
}

VX_REFLECT(FreeGiftTimer) {
    t.Field("TimerGui", &FreeGiftTimer::TimerGui);
    t.Field("Minutes", &FreeGiftTimer::Minutes);
    t.Field("Seconds", &FreeGiftTimer::Seconds);
    t.Static("FreeGiftWon", &FreeGiftTimer::FreeGiftWon);
    t.OnReset([] { FreeGiftTimer::current = {}; });
    t.Method("CountDown", &FreeGiftTimer::CountDown);
    t.Method("MinusSeconds", &FreeGiftTimer::MinusSeconds);
    t.Method("MinusMinute", &FreeGiftTimer::MinusMinute);
    t.Method("StopTimer", &FreeGiftTimer::StopTimer);
    t.Method("ShowFreeGift", &FreeGiftTimer::ShowFreeGift);
    t.Method("ShowPopUp", &FreeGiftTimer::ShowPopUp);
}

}  // namespace vx
