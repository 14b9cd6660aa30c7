#pragma once
#include <vector>

#include "platform/services/Application.h"

namespace vx {

// The application of headless and desktop runs: identity from the settings "packageId" and
// "productName", screen requests kept as state and recorded, focus changes reported by the
// front-end or a test.
class OfflineApplication : public Application {
  public:
    explicit OfflineApplication(Engine& engine);

    void Quit() override;
    bool quitRequested() const override { return quit_; }
    std::string packageId() const override;
    std::string productName() const override;
    void SetKeepAwake(bool keepAwake) override;
    bool keepAwake() const override { return keepAwake_; }
    void SetFullScreen(bool fullScreen) override;
    bool fullScreen() const override { return fullScreen_; }
    void SetTargetFrameRate(int framesPerSecond) override;
    int targetFrameRate() const override;
    void ReportFocus(bool focused) override;
    bool hasFocus() const override { return focused_; }

    void Poll() override;

  private:
    bool quit_ = false;
    bool keepAwake_ = false;
    bool fullScreen_ = true;
    bool focused_ = true;
    std::vector<bool> focusToDeliver_;  // in the order they happened
};

}  // namespace vx
