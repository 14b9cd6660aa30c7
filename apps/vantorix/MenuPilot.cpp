/*
 * Plays the menus by looking for buttons through the name of the method their click calls. Tick
 * notices scene changes, holds back until the next press is due, gathers the scene's buttons and
 * hands over to the handler for the active scene. The handlers go through Find and Reachable to
 * Press, so the choice rests on what a raycast hits on the screen. A handler that reports a press
 * starts a new pause, and what was done collects in events_ until TakeEvents hands it over.
 */
#include "apps/vantorix/MenuPilot.h"

#include <algorithm>

#include "game/menus/LoadCurrentLevel.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace vx {

namespace {

bool HasCall(const std::vector<Binding>& list, const std::string& method) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Binding& b) { return b.method == method; });
}

// The ways on from screens the menus lead to: the welcome gift's claim on a first start, the
// tutorial reward's and the free gift's claims, the tutorial levels' closing pop-ups, the
// level-failed screen's way back to the level selection and the result screens' next button, in
// that order.
const char* const kWaysOn[] = {"claimBtnClick",   "ClaimReward",
                               "LoadTutorial2",   "LevelSelectionAfterTutorial",
                               "LoadLoadedLevel", "OnNext"};
// A level scene's own pop-ups the pilot presses: those that end a tutorial level.
const char* const kTutorialEnds[] = {"LoadTutorial2", "LevelSelectionAfterTutorial"};

// The world whose button leads to a level's missions.
const char* WorldButtonFor(int level) {
    // Both bounds are inclusive: level 5 still lies in the first world, level 6 in the second, and
    // 11 and up in the third.
    if (level <= 5) return "ForeignModeClicked";
    if (level <= 10) return "SunKissesModeBtnClicked";
    return "InternationalWaterBtnClicked";
}

}  // namespace

MenuPilot::MenuPilot(Engine& engine) : engine_(engine) {}

std::vector<std::string> MenuPilot::TakeEvents() {
    std::vector<std::string> out;
    // The swap leaves events_ empty, so no phrase is handed out twice.
    out.swap(events_);
    return out;
}

bool MenuPilot::Reachable(const Button* button) const {
    auto* ui = engine_.system<UISystem>();
    if (!ui || !button || !button->IsInteractable()) return false;
    const auto* rect = button->gameObject()->GetComponent<UIRect>();
    if (!rect) return false;
    // The ray has to end at this very button. One whose centre is covered, say by a pop-up, gives
    // another handler and is passed over even when its edges are free.
    return ui->Raycast(rect->ScreenRect().center()).handler == button;
}

Button* MenuPilot::Find(const std::string& method) const {
    // With several matches the first reachable one in buttons_ wins; the list is the one Tick
    // gathered for this frame.
    for (Button* b : buttons_)
        if (HasCall(b->onClick, method) && Reachable(b)) return b;
    return nullptr;
}

void MenuPilot::Press(Button* button) {
    auto* ui = engine_.system<UISystem>();
    if (!ui || !ui->Click(button->gameObject())) return;
    events_.push_back("presses " + button->gameObject()->Path());
}

bool MenuPilot::Press(const std::string& method) {
    Button* b = Find(method);
    if (!b) return false;
    Press(b);
    return true;
}

bool MenuPilot::OnMenu() {
    // A reachable continue button marks the name page, so it is tested before Play is tried. Until
    // the name is typed it is not pressed.
    if (Find("ContinueBtnClicked")) {
        if (typedName_) return Press("ContinueBtnClicked");
        // The name page: a tap on the field, then the name typed in.
        auto* ui = engine_.system<UISystem>();
        for (InputField* field : engine_.FindObjectsOfType<InputField>()) {
            const auto* rect = field->gameObject()->GetComponent<UIRect>();
            if (!rect || ui->Raycast(rect->ScreenRect().center()).handler != field) continue;
            if (!ui->Click(field->gameObject())) continue;
            engine_.system<InputSystem>()->Text(kName);
            events_.push_back("types \"" + std::string(kName) + "\" into " +
                              field->gameObject()->Path());
            typedName_ = true;
            return true;
        }
        // No field could be used: reporting no press starts no pause, so the next Tick tries
        // again.
        return false;
    }
    return Press("LoadPlay");
}

bool MenuPilot::OnWorldSelection() {
    // The clamp keeps a stored number outside the levels usable: 0 counts as level 1, and 21,
    // which can be stored after the last level, as level 20. The second try below falls back to
    // the first world when the chosen button cannot be reached.
    const int newest = std::clamp(SavedKeys::Get(SavedKeys::unlockLevels), 1, 20);
    return Press(WorldButtonFor(newest)) || Press("ForeignModeClicked");
}

bool MenuPilot::OnLevelSelection() {
    if (Press("ClaimReward")) return true;
    // The newest level whose card shows no lock.
    Button* best = nullptr;
    // Starting at 0 with a strict comparison means a card numbered 0 or less is never taken, and
    // of two equal cards the first stays. With cards 1, 2 and 3 and a visible lock on 3, the
    // result is 2.
    int bestLevel = 0;
    for (Button* b : buttons_) {
        if (!HasCall(b->onClick, "LoadLevel") || !Reachable(b)) continue;
        const auto* card = b->gameObject()->GetComponent<LoadCurrentLevel>();
        if (!card || (card->lockImg && card->lockImg->activeInHierarchy())) continue;
        if (card->currentLevel > bestLevel) best = b, bestLevel = card->currentLevel;
    }
    if (!best) return false;
    Press(best);
    return true;
}

bool MenuPilot::OnAnyScreen() {
    // The search stops at the first name that gets pressed, so the array's order is the priority
    // and one call presses at most one button.
    return std::any_of(std::begin(kWaysOn), std::end(kWaysOn),
                       [&](const char* m) { return Press(m); });
}

void MenuPilot::Tick() {
    const auto& loads = engine_.sceneLoads();
    // Comparing the number of loads, not the name, also catches the same scene loaded again.
    if (loads.size() != scenesSeen_) {
        scenesSeen_ = loads.size();
        scene_ = engine_.activeSceneName();
        nextPressAt_ = engine_.unscaledTime() + kLookTime;
        typedName_ = false;
    }
    if (engine_.unscaledTime() < nextPressAt_) return;
    // Gathered anew right before use, because these raw pointers must not outlive the scene they
    // came from.
    buttons_ = engine_.FindObjectsOfType<Button>();
    bool pressed = false;
    // A level controller outranks the scene's name: while one exists, nothing but the tutorial
    // pop-ups is pressed.
    if (GameManager::_instance) {
        pressed = std::any_of(std::begin(kTutorialEnds), std::end(kTutorialEnds),
                              [&](const char* m) { return Press(m); });
    } else if (scene_ == "0_MenuScene") {
        pressed = OnMenu();
    } else if (scene_ == "0_SelectMode") {
        pressed = OnWorldSelection();
    } else if (scene_ == "0_LevelSelection") {
        pressed = OnLevelSelection();
    } else if (scene_ == "0_GunSelection") {
        pressed = Press("LoadGame");
    } else {
        pressed = OnAnyScreen();
    }
    if (pressed) nextPressAt_ = engine_.unscaledTime() + kPressPause;
}

}  // namespace vx
