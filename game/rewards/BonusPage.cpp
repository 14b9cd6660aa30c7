/*
 * Passes a claim on to the bonus object's timer, but only while that object's flag says it is
 * ready.
 */
#include "game/rewards/BonusPage.h"

#include "game/rewards/BonusAlertManager.h"

namespace vx {

void BonusPage::Claim(const Ref<GameObject>& bonus) {
    if (!bonus) return;
    const auto* flag = bonus->GetComponent<BonusAlertManager>();
    if (!flag || !flag->IsGain()) return;
    // Sent by name, so this page needs no timer type. The flag is not touched here; clearing it is
    // left to the restart.
    bonus->SendMessage("StartNextTime");
}

void BonusPage::Claim5MinuteBonus() {
    Claim(bonus5Minute);
}

void BonusPage::Claim24HourBonus() {
    Claim(bonus24Hour);
}

VX_REFLECT(BonusPage) {
    t.Field("bonus5Minute", &BonusPage::bonus5Minute);
    t.Field("bonus24Hour", &BonusPage::bonus24Hour);
    t.Method("Claim5MinuteBonus", &BonusPage::Claim5MinuteBonus);
    t.Method("Claim24HourBonus", &BonusPage::Claim24HourBonus);
}

}  // namespace vx
