#pragma once
#include <sys/types.h>

#include <string>

namespace vx {

// A private X server without a screen (Xvfb) on a display number the server picks itself, for
// windows that checks and benchmarks open. The server ends with this object.
class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether Xvfb is installed (on PATH).
    static bool Available();
    // Starts the server and waits until it takes connections; false with the reason.
    bool Start(std::string& error);
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }
    // Points this process's windows at the server, drawn by Mesa's software renderer.
    void UseForThisProcess() const;

  private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace vx
