/*
 * Asks for a name until one is confirmed. The name and the entry state are saved under separate
 * keys, and it is the state alone that decides whether the page closes itself at the next start.
 */
#include "game/menus/Playername.h"

#include "game/menus/MenuHandler.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace vx {

void Playername::Start() {
    // Gives the profile a name to show even if the player leaves without confirming. The entry
    // state is untouched, so the page still asks next time.
    if (!SavedKeys::Has(SavedKeys::playername.name))
        SavedKeys::Set(SavedKeys::playername, std::string(kDefaultName));
    if (SavedKeys::Is(SavedKeys::nameEntryState, SavedKeys::kNameEntered)) {
        gameObject()->SetActive(false);
        MenuSteps::SetActive(menuPage, true);
    }
}

void Playername::ContinueBtnClicked() {
    // A missing input field counts as an empty name.
    const std::string name = myPlayerName ? myPlayerName->text() : std::string();
    if (name.empty()) {
        MenuSteps::SetActive(warningText, true);
        // Returns before anything is saved, so the stored name and state stay as they were.
        return;
    }
    SavedKeys::Set(SavedKeys::playername, name);
    SavedKeys::Set(SavedKeys::nameEntryState, std::string(SavedKeys::kNameEntered));
    // Saving does not refresh a label that is already filled, so the new name is written to the
    // menu's label directly.
    if (MenuHandler* menu = MenuHandler::instance.get(); menu && menu->playerNameText)
        menu->playerNameText->text = name;
    gameObject()->SetActive(false);
    MenuSteps::SetActive(menuPage, true);
    MenuSteps::SetActive(menuCharacter, true);
}

VX_REFLECT(Playername) {
    t.Static("playername", &Playername::playername, std::string("playername"));
    t.Field("myPlayerName", &Playername::myPlayerName);
    t.Field("warningText", &Playername::warningText);
    t.Field("menuCharacter", &Playername::menuCharacter);
    t.Field("menuPage", &Playername::menuPage);
    t.Method("ContinueBtnClicked", &Playername::ContinueBtnClicked);
}

}  // namespace vx
