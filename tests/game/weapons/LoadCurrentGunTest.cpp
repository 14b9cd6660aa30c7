/*
 * Runs a shop tile for one frame against saved unlock and equip keys, then checks its label and
 * which of its two child objects is showing. Each row gets its own engine and writes both keys
 * before the tile exists.
 */
#include <gtest/gtest.h>

#include "game/menus/SavedKeys.h"
#include "game/weapons/LoadCurrentGun.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace vx {
namespace {

TEST(LoadCurrentGunTest, TileLabelFollowsUnlockAndEquipState) {
    const struct {
        int tile;
        const char* unlocked;  // "gunUnlocked<tile>"
        int equipped;          // "currentGunSelected"
        const char* label;     // after a frame; the scene's label is "2000"
        // The match is exact, so "Unlocked" with a capital still reads BUY, as does an empty
        // value. Tile 1 is the exception: while locked it keeps the scene's own label.
        bool dummy, fbshare;
    } rows[] = {
        {3, "unlocked", 1, "Equip", true, false},   {3, "unlocked", 3, "Equiped", true, false},
        {3, "locked", 3, "BUY", false, true},       {3, "", 0, "BUY", false, true},
        {0, "Unlocked", 0, "BUY", false, true},     {1, "locked", 0, "2000", false, true},
        {1, "unlocked", 1, "Equiped", true, false}, {8, "unlocked", 0, "Equip", true, false},
    };
    for (const auto& r : rows) {
        Engine e;
        SavedKeys::Set(SavedKeys::GunUnlocked(r.tile), r.unlocked);
        SavedKeys::Set(SavedKeys::currentGunSelected, r.equipped);
        GameObject* tile = e.CreateObject("Tile");
        GameObject* fb = e.CreateObject("Share", tile);
        GameObject* dummy = e.CreateObject("Dummy", tile);
        // Starts in the opposite state to the expected one, so a tile that leaves it untouched
        // fails.
        dummy->SetActive(!r.dummy);
        auto* text = e.CreateObject("Label", tile)->AddComponent<Text>();
        text->text = "2000";
        auto* label = tile->AddComponent<LoadCurrentGun>();
        label->gunIndx = r.tile;
        label->fbshare = fb;
        label->dummy = dummy;
        label->equipText = text;
        e.Step();
        SCOPED_TRACE(std::to_string(r.tile) + " " + r.unlocked + " " + std::to_string(r.equipped));
        EXPECT_EQ(text->text, r.label);
        EXPECT_EQ(dummy->activeSelf(), r.dummy);
        EXPECT_EQ(fb->activeSelf(), r.fbshare);
    }
}

}  // namespace
}  // namespace vx
