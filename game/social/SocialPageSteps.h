#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Button;
class Text;
struct IntKey;

// Steps the rate, share and recruit pages and the menu's small button handlers take the same
// way: the panel's entrance, a close button that pops in, the page text from the remote
// configuration, rewards added to a stored count, the store links and a click action attached
// to a button of the handler's own object.
class SocialPageSteps {
  public:
    static constexpr float kPanelDrop = 1000;
    static constexpr float kPanelTime = 0.4f;
    static constexpr float kButtonGrowTime = 0.5f;

    // The panel goes to its place (local 0, 0, 0) and drops in from 1000 above it, springing.
    static void SlideIn(GameObject* popUp);
    // The button shows and grows from nothing to `scale` after `delay`, springing.
    static void PopIn(GameObject* button, const Vector3& scale, float delay);
    // An empty text keeps the scene's wording.
    static void ShowText(Text* label, const std::string& text);
    // Adds `amount` to a stored count, held to 0 .. INT32_MAX.
    static void AddTo(const IntKey& key, int amount);
    // "market://details?id=" and the game's package identifier.
    static std::string StoreLink();
    // The store's web page of the game: the "storeUrl" setting, "store/apps/details?id=", the
    // package identifier and "&hl=en"; empty when either setting is missing.
    static std::string StoreWebLink();
    // Adds a click of the owner's own button that calls `method` of the owner; nullptr (and a
    // log line) when the object has no button.
    static Button* AttachClick(Component& owner, const std::string& method);
    // The owner's own button, or nullptr with a log line.
    static Button* OwnButton(Component& owner);
};

}  // namespace vx
