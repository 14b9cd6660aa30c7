/*
 * The tile reads the saved state of its gun again every frame, so a purchase or a change of gun
 * shows up without any notification. A locked gun hides dummy and stops there; an owned one hides
 * fbshare and shows dummy.
 */
#include "game/weapons/LoadCurrentGun.h"

#include "game/menus/SavedKeys.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// Unset references are skipped, so a tile need not have every part.
void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void Label(const Ref<Text>& t, const char* text) {
    if (t) t->text = text;
}

}  // namespace

void LoadCurrentGun::Update() {
    const bool unlocked = SavedKeys::GunOwned(gunIndx);
    const bool equipped = SavedKeys::Get(SavedKeys::currentGunSelected) == gunIndx;
    if (!unlocked) {
        // Tile 1 keeps the label its scene gives it.
        if (gunIndx != 1) Label(equipText, "BUY");
        Show(dummy, false);
        return;
    }
    Show(fbshare, false);
    Show(dummy, true);
    Label(equipText, equipped ? "Equiped" : "Equip");
}

VX_REFLECT(LoadCurrentGun) {
    t.Field("fbshare", &LoadCurrentGun::fbshare);
    t.Field("dummy", &LoadCurrentGun::dummy);
    t.Field("currentGun", &LoadCurrentGun::currentGun);
    t.Field("gunIndx", &LoadCurrentGun::gunIndx);
    t.Field("lockImg", &LoadCurrentGun::lockImg);
    t.Field("equipText", &LoadCurrentGun::equipText);
}

}  // namespace vx
