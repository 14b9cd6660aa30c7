#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

// The menu music object: one copy lives on across the menu scenes; it goes when the loading
// screen opens, so a level starts without it and the next menu visit brings a new one.
class MenuBgSound : public Component {
  public:
    static inline bool created = false;

    void Awake() override;
    void OnSceneLoaded(const std::string& sceneName) override;
};

}  // namespace vx
