/*
 * Counts level time in two statics shared by all timers, which Start resets before a once-a-second
 * CountDown begins. PlusSeconds writes the label before it adds, so the stored time runs one
 * second ahead of the clock shown.
 */
#include "game/play/Timer.h"

#include <cmath>

#include "platform/ui/Text.h"

namespace vx {

std::string Timer::Format(float minutes, float seconds) {
    // Rounds both parts to whole numbers and pads seconds below ten: 1 and 5 give "1:05".
    const auto m = static_cast<long long>(std::lround(minutes));
    const auto s = static_cast<long long>(std::lround(seconds));
    return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void Timer::Start() {
    Minutes = Seconds = 0;
    InvokeRepeating("CountDown", 0, 1);
}

void Timer::CountDown() {
    // A negative minute count stops the clock.
    if (Minutes >= 0) PlusSeconds();
    // After "0:59" is shown, Seconds reaches 60 and becomes 0 with one minute more, so the next
    // tick shows "1:00".
    if (Seconds >= 60) {
        Seconds = 0;
        Minutes += 1;
    }
}

void Timer::PlusSeconds() {
    if (timerTxt) timerTxt->text = Format(Minutes, Seconds);
    Seconds += 1;
}

void Timer::MinusSeconds() {
    Seconds -= 1;
    if (timerTxt) timerTxt->text = Format(Minutes, Seconds);
}

VX_REFLECT(Timer) {
    t.Field("timerTxt", &Timer::timerTxt);
    t.Static("Minutes", &Timer::Minutes);
    t.Static("Seconds", &Timer::Seconds);
    t.Method("CountDown", &Timer::CountDown);
    t.Method("PlusMinute", &Timer::PlusMinute);
    t.Method("MinusMinute", &Timer::MinusMinute);
    t.Method("MinusSeconds", &Timer::MinusSeconds);
    t.Method("StopTimer", &Timer::StopTimer);
}

}  // namespace vx
