#pragma once
#include <string>

namespace vx {

class Engine;

// One phone or engine service of a run (ads, web, notifications...). The engine's Services
// registry owns it and calls Poll at the start of every frame, after input, on the main loop.
class Service {
  public:
    explicit Service(Engine& engine) : engine_(engine) {}
    virtual ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    virtual void Poll() {}
    virtual void EndFrame() {}

  protected:
    Engine& engine() const { return engine_; }
    // Every request is kept in the run's ServiceLog, for tools and scenario files.
    void Record(std::string kind, std::string detail) const;

  private:
    Engine& engine_;
};

}  // namespace vx
