#pragma once
#include <string>

#include "platform/services/Service.h"

namespace vx {

// The application as the phone sees it: quitting, its identity, the screen and focus.
class Application : public Service {
  public:
    using Interface = Application;
    using Service::Service;
    ~Application() override;

    // The run ends after the current frame: front-ends stop stepping once this is set.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;

    virtual std::string packageId() const = 0;
    virtual std::string productName() const = 0;

    // Keeps the screen from going to sleep while the game runs.
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual bool keepAwake() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool fullScreen() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int targetFrameRate() const = 0;

    // The platform reports a focus change (another app or the share chooser covers the game);
    // every active, enabled component hears it through OnApplicationFocus at the start of the
    // next frame.
    virtual void ReportFocus(bool focused) = 0;
    virtual bool hasFocus() const = 0;

  protected:
    // Calls OnApplicationFocus on the components of active objects, in creation order.
    void DeliverFocus(bool focused) const;
};

}  // namespace vx
