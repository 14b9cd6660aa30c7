/*
 * Stands in for the phone's application object, keeping screen requests as flags and passing the
 * frame rate on to the engine. Focus takes two steps: ReportFocus updates the state at once and
 * queues the change, then Poll delivers the queue in order.
 */
#include "platform/services/OfflineApplication.h"

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace vx {

namespace {
const char* OnOff(bool v) {
    return v ? "on" : "off";
}
}  // namespace

OfflineApplication::OfflineApplication(Engine& engine) : Application(engine) {}

void OfflineApplication::Quit() {
    // Repeated calls leave a single "quit" record.
    if (!quit_) Record("app", "quit");
    quit_ = true;
}

std::string OfflineApplication::packageId() const {
    return engine().settings().GetString("packageId");
}

std::string OfflineApplication::productName() const {
    return engine().settings().GetString("productName");
}

void OfflineApplication::SetKeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
    Record("app", std::string("keepAwake ") + OnOff(keepAwake));
}

void OfflineApplication::SetFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    Record("app", std::string("fullScreen ") + OnOff(fullScreen));
}

void OfflineApplication::SetTargetFrameRate(int framesPerSecond) {
    engine().SetTargetFrameRate(framesPerSecond);
    Record("app", "targetFrameRate " + std::to_string(framesPerSecond));
}

int OfflineApplication::targetFrameRate() const {
    return engine().targetFrameRate();
}

void OfflineApplication::ReportFocus(bool focused) {
    // Repeats are dropped, so queued values alternate: a loss and a return before one Poll are
    // both delivered, false then true.
    if (focused == focused_) return;
    focused_ = focused;
    focusToDeliver_.push_back(focused);
}

void OfflineApplication::Poll() {
    if (focusToDeliver_.empty()) return;
    std::vector<bool> changes;
    // The queue is emptied before delivery, so a change reported by a listener waits for the next
    // Poll and cannot disturb this loop.
    changes.swap(focusToDeliver_);
    for (bool focused : changes) DeliverFocus(focused);
}

}  // namespace vx
