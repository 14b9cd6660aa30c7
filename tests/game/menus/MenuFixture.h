#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Preferences.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/UISystem.h"

namespace vx::testing {

// An engine on the game's own content, for the menu screens as their scenes build them.
class MenuFixture : public ::testing::Test {
  protected:
    // Loads a scene of the build list and runs its first frame.
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << Dump();
        engine.Step();
    }
    // Any object by its path, shown or hidden.
    GameObject* At(const std::string& path) const {
        for (GameObject* g : engine.LiveObjects())
            if (g->Path() == path) return g;
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* g = At(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* g = At(path);
        return g && g->activeInHierarchy();
    }
    bool Click(const std::string& path) {
        return engine.system<UISystem>()->Click(engine.Find(path));
    }
    // Steps until the active scene is `scene` or `seconds` have passed; whether it got there.
    bool WaitForScene(const std::string& scene, double seconds = 2) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames && engine.activeSceneName() != scene; ++i) engine.Step();
        return engine.activeSceneName() == scene;
    }
    // The service requests of one kind made so far, in order.
    std::vector<std::string> Requests(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : engine.system<ServiceLog>()->All())
            if (r.kind == kind) out.push_back(r.detail);
        return out;
    }
    Preferences& prefs() { return engine.prefs(); }
    std::string Dump() { return engine.log().Text(); }

    Engine engine;
};

}  // namespace vx::testing
