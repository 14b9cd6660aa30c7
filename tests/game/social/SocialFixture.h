#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdManager.h"
#include "game/ads/CallbacksController.h"
#include "game/menus/SavedKeys.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {

// The main menu on the real content, with the start scene's ad manager and reward callbacks
// beside it as a run that came through the start scene has them.
class SocialFixture : public MenuFixture {
  protected:
    static constexpr const char* kRate = "/SocialPages/RatePage";
    static constexpr const char* kShare = "/SocialPages/SharePage";
    static constexpr const char* kRecruit = "/SocialPages/RecruitFriendsPage";
    static constexpr const char* kMenuSet = "/Canvas/MenuPage/MenuSet";

    void OpenMenu(bool withAdManager = true) {
        prefs().SetString("empty", "PlayerNameEntered");
        Load("0_MenuScene");
        if (!withAdManager) return;
        GameObject* g = engine.CreateObject("AdManager");
        ads = g->AddComponent<AdManager>();
        ads->IsMenuLoaded = true;
        g->AddComponent<CallbacksController>();
    }
    // Steps whole frames for `seconds` of game time.
    void Wait(double seconds) { engine.Step(static_cast<int>(seconds * 60 + 0.5)); }
    int Money() { return SavedKeys::Get(SavedKeys::totalMoney); }
    bool HasLine(const std::string& line) {
        for (const auto& l : engine.log().Lines())
            if (l == line) return true;
        return false;
    }
    int CountLines(const std::string& part) { return engine.log().Count(part); }

    AdManager* ads = nullptr;
};

}  // namespace vx::testing
