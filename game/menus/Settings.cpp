/*
 * Moves the sensitivity knob and stores its setting. Start restores a position, and the plus and
 * minus handlers step it; all of them end in SwitchSensitivity, which turns indx into a table
 * value, saves it and places the knob.
 */
#include "game/menus/Settings.h"

#include <algorithm>
#include <array>

#include "game/menus/SavedKeys.h"
#include "platform/ui/Text.h"

namespace vx::menus {

namespace {

// Indexed by knob position; entry 0 repeats the value of position 4, the one used on first
// opening.
constexpr std::array<float, Settings::kLastPosition + 1> kSensitivity = {3, 0.1f, 1, 2, 3, 4, 5, 6};

}  // namespace

float Settings::SensitivityAt(int position) {
    return kSensitivity[static_cast<size_t>(std::clamp(position, 0, kLastPosition))];
}

// With five knob places the last position is min(7, 4) = 4; with none, the table alone sets the
// limit.
int Settings::LastPosition() const {
    if (dotPos.empty()) return kLastPosition;
    return std::min(kLastPosition, static_cast<int>(dotPos.size()) - 1);
}

void Settings::Start() {
    if (totalMoneyTxt) totalMoneyTxt->text = std::to_string(SavedKeys::Get(SavedKeys::totalMoney));
    // A stored position outside the slider is taken to its nearest end.
    indx = SavedKeys::Get(SavedKeys::sensitivity) != 0.0f
               ? std::clamp(SavedKeys::Get(SavedKeys::playerIndx), 0, LastPosition())
               : kFirstOpenPosition;
    SwitchSensitivity();
}

void Settings::MoveKnob() {
    if (!dot || indx < 0 || static_cast<size_t>(indx) >= dotPos.size()) return;
    Vector3 at = dot->transform()->localPosition();
    at.x = dotPos[static_cast<size_t>(indx)];
    at.z = 0;
    dot->transform()->SetLocalPosition(at);
}

void Settings::SwitchSensitivity() {
    if (indx < 0 || indx > kLastPosition) return;
    SavedKeys::Set(SavedKeys::sensitivity, SensitivityAt(indx));
    // Position 0 stores its sensitivity but leaves the saved knob position untouched.
    if (indx > 0) SavedKeys::Set(SavedKeys::playerIndx, indx);
    MoveKnob();
}

void Settings::SensisitivityPlus() {
    indx = std::min(indx + 1, LastPosition());
    MoveKnob();
    SwitchSensitivity();
}

void Settings::SensisitivityMinus() {
    indx = std::max(indx - 1, 1);
    MoveKnob();
    SwitchSensitivity();
}

VX_REFLECT(Settings) {
    t.Field("totalMoneyTxt", &Settings::totalMoneyTxt);
    t.Field("dot", &Settings::dot);
    t.Field("dotPos", &Settings::dotPos);
    t.Field("indx", &Settings::indx);
    t.Method("SwitchSensitivity", &Settings::SwitchSensitivity);
    t.Method("SensisitivityPlus", &Settings::SensisitivityPlus);
    t.Method("SensisitivityMinus", &Settings::SensisitivityMinus);
}

}  // namespace vx::menus
