/*
 * Puts the screens that end a level into words as they appear and change. Poll looks for a screen
 * other than the one in screen_ and hands it to the matching Begin, which speaks its texts and
 * keeps references to the parts that change later. The Narrate steps then compare those parts with
 * the previous poll and speak only the differences. They run for whichever screen is current, so
 * each Begin must also clear the stars, balance or hint its screen lacks.
 */
#include "apps/vantorix/ResultNarrator.h"

#include "apps/vantorix/NarratorVoice.h"
#include "game/menus/TutorialComplete.h"
#include "game/play/LevelComplete.h"
#include "game/play/LevelFailed.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

std::string QuotedText(const Ref<Text>& t) {
    return NarratorVoice::Quoted(t ? t->text : "");
}

bool Active(const Ref<GameObject>& g) {
    return g && g->activeInHierarchy();
}

// Tested from the best down, so gold wins if several medal objects are active at once.
const char* MedalName(const LevelComplete& lc) {
    if (Active(lc.goldmedal)) return "gold medal";
    if (Active(lc.silvermedal)) return "silver medal";
    if (Active(lc.bronzemedal)) return "bronze medal";
    return "no medal";
}

}  // namespace

ResultNarrator::ResultNarrator(NarratorVoice& voice) : voice_(voice) {}

std::string ResultNarrator::Shown(const std::vector<const Ref<Text>*>& slots) {
    std::string out;
    for (const Ref<Text>* slot : slots) {
        // A filled text on a hidden object is left out, since the player cannot see it. With two
        // of four slots visible, the result is those two quoted texts with a space between.
        if (!*slot || (*slot)->text.empty() || !(*slot)->gameObject()->activeInHierarchy())
            continue;
        out += (out.empty() ? "" : " ") + QuotedText(*slot);
    }
    return out.empty() ? "no text" : out;
}

void ResultNarrator::Poll() {
    Engine& engine = voice_.engine();
    // A screen counts once it has started, which is when it fills in its page.
    if (auto* lc = LevelComplete::_instance.get(); lc && screen_.get() != lc) Begin(*lc);
    if (auto* lf = engine.FindObjectOfType<LevelFailed>();
        lf && lf->started() && screen_.get() != lf)
        Begin(*lf);
    if (auto* tc = engine.FindObjectOfType<TutorialComplete>();
        tc && tc->started() && screen_.get() != tc)
        Begin(*tc);
    if (!screen_) return;
    NarrateStars();
    NarrateBalance();
    NarrateHint();
}

void ResultNarrator::Begin(LevelComplete& lc) {
    screen_ = &lc;
    voice_.Say("level complete screen: kills " + QuotedText(lc.enemiesKilledTxt) + ", head shots " +
               QuotedText(lc.headShotsTxt) + ", time " + QuotedText(lc.timeTxt) + ", reward " +
               QuotedText(lc.rewardTxt));
    voice_.Say("level complete screen: " + std::to_string(lc.starsAchieved) + " stars, " +
               MedalName(lc));
    stars_ = lc.stars;
    // All false, so stars already active when the screen is found are told in this same poll.
    starShown_.assign(stars_.size(), false);
    balance_ = lc.totalMoneyTxt;
    balanceSeen_.clear();
    hint_ = nullptr;
    hintPanel_ = nullptr;
}

void ResultNarrator::Begin(LevelFailed& lf) {
    screen_ = &lf;
    voice_.Say(
        "level failed screen: " +
        Shown({&lf.levelFailedTxt, &lf.levelFailedTxt1, &lf.levelFailedTxt2, &lf.levelFailedTxt3}) +
        " (failures " + std::to_string(LevelFailed::failCount) + ")");
    stars_.clear();
    starShown_.clear();
    balance_ = nullptr;
    hint_ = lf.upgradeTxt;
    hintPanel_ = lf.upgradeHelpObjects;
    // Starts from the panel's present state, so only a hint that opens later is told.
    hintShown_ = Active(hintPanel_);
}

void ResultNarrator::Begin(TutorialComplete& tc) {
    screen_ = &tc;
    std::string text = "no text";
    // If both texts are active, the second replaces the first.
    for (const Ref<GameObject>* g : {&tc.tutorial1Text, &tc.tutorial2Text})
        if (Active(*g))
            if (auto* t = (*g)->GetComponent<Text>()) text = NarratorVoice::Quoted(t->text);
    voice_.Say("tutorial complete screen: " + std::to_string(tc.starsAchieved) + " stars, " + text);
    stars_ = tc.stars;
    starShown_.assign(stars_.size(), false);
    balance_ = nullptr;
    hint_ = nullptr;
    hintPanel_ = nullptr;
}

void ResultNarrator::NarrateStars() {
    for (size_t k = 0; k < stars_.size(); ++k) {
        const bool shown = Active(stars_[k]);
        if (shown && !starShown_[k]) voice_.Say("star " + std::to_string(k + 1) + " shown");
        // Stored on every poll, so a star that is hidden and shown again is told again.
        starShown_[k] = shown;
    }
}

void ResultNarrator::NarrateBalance() {
    if (!balance_ || balance_->text == balanceSeen_) return;
    balanceSeen_ = balance_->text;
    voice_.Say("coins " + QuotedText(balance_));
}

void ResultNarrator::NarrateHint() {
    // With no panel this is false, which also resets a hintShown_ left over from an earlier failed
    // screen.
    const bool shown = Active(hintPanel_);
    if (shown && !hintShown_) voice_.Say("level failed screen: hint " + QuotedText(hint_));
    hintShown_ = shown;
}

}  // namespace vx
