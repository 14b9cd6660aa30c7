#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
#include "platform/services/OfflineWebView.h"
#include "platform/services/Services.h"
#include "platform/ui/UISystem.h"

namespace vx::testing {

// An engine on the game's own content whose clock moves only when a test moves it.
class RewardsFixture : public ::testing::Test {
  protected:
    static DateTime At(const char* text) { return *DateTime::Parse(text); }

    void Build(nlohmann::json settings = nlohmann::json::object()) {
        EngineConfig cfg;
        cfg.settingsOverrides = std::move(settings);
        cfg.clock = clock;
        engine.reset();
        engine = std::make_unique<Engine>(cfg);
    }
    // Loads a scene of the build list and runs its first frame.
    void Load(const std::string& scene) {
        if (!engine) Build();
        ASSERT_TRUE(engine->LoadSceneNow(scene)) << Dump();
        engine->Step();
    }
    // The run's ad manager, as the start scene would have left it.
    AdManager* AddAdManager() {
        return engine->CreateObject("AdManager")->AddComponent<AdManager>();
    }
    GameObject* Find(const std::string& path) const {
        for (GameObject* g : engine->LiveObjects())
            if (g->Path() == path) return g;
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* g = Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
    bool Click(const std::string& path) { return engine->system<UISystem>()->Click(Find(path)); }
    std::vector<std::string> Toasts() const {
        auto* view = dynamic_cast<OfflineWebView*>(&Services::Of(*engine).webView());
        return view ? view->toasts() : std::vector<std::string>{};
    }
    bool Logged(const std::string& part) const { return engine->log().Contains(part); }
    std::string Dump() const { return engine->log().Text(); }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(At("2024-03-07 10:00:00"));
    std::unique_ptr<Engine> engine;
};

}  // namespace vx::testing
