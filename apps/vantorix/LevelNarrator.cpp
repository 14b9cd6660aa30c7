/*
 * Turns the level's state into spoken lines by comparing it with what the last poll saw. Begin
 * describes the setup and fills Seen with the present state, so later calls tell only changes.
 * NarrateFlight, NarrateKills and NarrateOutcome then each compare their own part and store the
 * new values. NarrateFlight also restarts the area's kill count that NarrateKills adds to, so the
 * order of those two decides which area a kill belongs to.
 */
#include "apps/vantorix/LevelNarrator.h"

#include "apps/vantorix/NarratorVoice.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/play/PlayerPose.h"
#include "game/play/TextTyper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// While a typewriter types, the widget holds only the letters shown so far; the typewriter keeps
// the whole text from its first frame on.
std::string FullText(const Ref<Text>& text) {
    if (!text) return "";
    // An empty message means the typewriter has not taken the text over yet, so the widget still
    // holds all of it.
    if (auto* typer = text->gameObject()->GetComponent<TextTyper>())
        if (!typer->message.empty()) return typer->message;
    return text->text;
}

std::string QuotedText(const Ref<Text>& text) {
    return NarratorVoice::Quoted(FullText(text));
}

}  // namespace

LevelNarrator::LevelNarrator(NarratorVoice& voice) : voice_(voice) {}

// Asks for the whole hierarchy, so an object under a hidden parent counts as hidden.
bool LevelNarrator::Active(const Ref<GameObject>& g) {
    return g && g->activeInHierarchy();
}

int LevelNarrator::PoseOf(GameManager& gm) {
    auto* anim = gm.mainPlayer ? gm.mainPlayer->GetComponent<Animator>() : nullptr;
    return anim ? anim->GetInteger(PlayerPose::kParameter) : 0;
}

// Areas count from 1 and the list from 0: with targets 3 and 5, area 2 gives 5, while areas 0 and
// 3 give 0. A result of 0 also stands for a missing HelicopterManager.
int LevelNarrator::TargetOf(int area) {
    const HelicopterManager* hm = HelicopterManager::_instance.get();
    if (!hm || area < 1 || area > static_cast<int>(hm->allTargetsList.size())) return 0;
    return hm->allTargetsList[static_cast<size_t>(area - 1)];
}

void LevelNarrator::Begin(GameManager& gm) {
    const HelicopterManager* hm = HelicopterManager::_instance.get();
    std::string setup = "level " + std::to_string(LevelSelection::selectedLevel) + ": ";
    if (GameManager::istutorial || GameManager::istutorial2) setup += "tutorial, ";
    if (!gm.ActiveLevelRoot()) {
        setup += "no level root in this scene";
    } else if (hm) {
        setup += std::to_string(hm->allTargetsList.size()) + " combat areas, kill targets";
        // Targets 3 and 5 read "2 combat areas, kill targets 3, 5".
        for (size_t i = 0; i < hm->allTargetsList.size(); ++i)
            setup += (i ? ", " : " ") + std::to_string(hm->allTargetsList[i]);
    }
    setup +=
        "; hurt per enemy hit " + NarratorVoice::Number(GameManager::PlayerHurtValueForEnemies);
    voice_.Say(setup);
    voice_.Say("intro title " + QuotedText(gm.levelNameText));
    voice_.Say("intro objective " + QuotedText(gm.levelIntroText));

    // Starting from a fresh Seen also clears areaKills, which has no counterpart in the game to be
    // copied from.
    seen_ = Seen{};
    seen_.card = Active(gm.levelIntroObjects);
    seen_.continueShown = Active(gm.ContinueGameBtn);
    seen_.card2 = Active(gm.levelIntroObjects2);
    seen_.popup4 = Active(gm.level4Popup);
    seen_.hud = Active(gm._hud);
    seen_.started = hm && hm->isGameStarted;
    seen_.banner = Active(gm.victoryAnimation);
    seen_.area = gm.currentArea;
    seen_.kills = GameManager::enemiesKilled;
    seen_.headShots = GameManager::headShot;
    seen_.enemyCount = GameManager::EnemyCount;
    seen_.health = gm.playerHealth;
    seen_.over = PoseOf(gm) == PlayerPose::kDeath;
    seen_.countdown = gm.prelvlfail;
    seen_.complete = GameManager::isLevelComplete;
    seen_.failed = GameManager::isLevelFailed;
    voice_.Say("health " + NarratorVoice::Number(seen_.health));
}

// The new value is stored even when the line for that direction is empty, so the opposite change
// is still noticed later.
void LevelNarrator::Change(bool& was, bool now, std::string_view on, std::string_view off) {
    if (now == was) return;
    was = now;
    const std::string_view line = now ? on : off;
    if (!line.empty()) voice_.Say(std::string(line));
}

void LevelNarrator::NarrateFlight(GameManager& gm) {
    Change(seen_.continueShown, Active(gm.ContinueGameBtn), "intro continue button shown", "");
    Change(seen_.card, Active(gm.levelIntroObjects), "intro card shown", "intro card closed");
    Change(seen_.card2, Active(gm.levelIntroObjects2),
           "second card " + QuotedText(gm.levelIntroText2), "second card closed");
    Change(seen_.popup4, Active(gm.level4Popup), "level 4 pop-up shown", "level 4 pop-up closed");
    const HelicopterManager* hm = HelicopterManager::_instance.get();
    Change(seen_.started, hm && hm->isGameStarted, "helicopter sets off", "");

    // The count restarts before NarrateKills runs, if that is called second, so kills found in the
    // same poll go to the new area.
    if (gm.currentArea != seen_.area) {
        seen_.area = gm.currentArea;
        seen_.areaKills = 0;
        const int target = TargetOf(seen_.area);
        voice_.Say("area " + std::to_string(seen_.area) + " reached" +
                   (target > 0 ? " (target " + std::to_string(target) + ")" : ""));
    }
}

void LevelNarrator::NarrateKills(GameManager& gm) {
    const int kills = GameManager::enemiesKilled;
    const int count = GameManager::EnemyCount;
    // Several kills can fall between two polls, and each gets its own line: from 4 seen to 6 now,
    // "kill 5" and "kill 6" are said. After a reset the difference is negative and the loop says
    // nothing.
    const int newKills = kills - seen_.kills;
    const int area = gm.currentArea;
    const int target = TargetOf(area);
    for (int i = 1; i <= newKills; ++i) {
        ++seen_.areaKills;
        std::string line = "kill " + std::to_string(seen_.kills + i);
        if (area > 0)
            line += " (area " + std::to_string(area) + ": " + std::to_string(seen_.areaKills) +
                    "/" + std::to_string(target) + ")";
        else
            line += " (no area reached yet)";
        voice_.Say(line);
    }
    // A met target restarts the area's count from 0 in the same call that counted the kill.
    if (area > 0 && count == 0 && (newKills > 0 || seen_.enemyCount > 0)) {
        const HelicopterManager* hm = HelicopterManager::_instance.get();
        // The list holds one target for each area, so an area number equal to its size is the last
        // one.
        const bool last = hm && area >= static_cast<int>(hm->allTargetsList.size());
        voice_.Say("target met in area " + std::to_string(area) + " (" +
                   std::to_string(seen_.areaKills) + "/" + std::to_string(target) + ")" +
                   (last ? ", the last area" : ""));
        // The area number may stay the same for a while after its target is met; further kills
        // there count from 1 again.
        seen_.areaKills = 0;
    }
    // Any difference is taken over, a drop too, so that after a reset to 0 the next kill is told
    // as "kill 1".
    if (newKills != 0) seen_.kills = kills;
    seen_.enemyCount = count;
    if (GameManager::headShot != seen_.headShots) {
        seen_.headShots = GameManager::headShot;
        voice_.Say("head shots " + std::to_string(seen_.headShots));
    }
}

void LevelNarrator::NarrateOutcome(GameManager& gm) {
    // Both directions are told, but only a drop names the loss: 100 to 85 reads "health 85 (hurt
    // 15)", and a rise back to 100 just "health 100".
    if (gm.playerHealth != seen_.health) {
        const float was = seen_.health;
        seen_.health = gm.playerHealth;
        voice_.Say("health " + NarratorVoice::Number(seen_.health) +
                   (seen_.health < was ? " (hurt " + NarratorVoice::Number(was - seen_.health) + ")"
                                       : ""));
    }
    const auto withHealth = [&](const char* line) {
        return line + (" (health " + NarratorVoice::Number(gm.playerHealth) + ")");
    };
    Change(seen_.hud, Active(gm._hud), "hud shown", "hud hidden");
    // Change would ignore an unchanged flag by itself; the test in front saves building the health
    // text on every poll. The defeat line below is guarded for the same reason.
    if (GameManager::isLevelComplete != seen_.complete)
        Change(seen_.complete, GameManager::isLevelComplete, withHealth("victory: level complete"),
               "");
    Change(seen_.banner, Active(gm.victoryAnimation), "victory banner shown", "");
    // The death pose is set by the defeat sequence and by nothing else.
    const bool over = PoseOf(gm) == PlayerPose::kDeath;
    if (over != seen_.over) Change(seen_.over, over, withHealth("defeat: game over"), "");
    // The countdown is told both when it starts and when it stops, since the stop does not say by
    // itself whether the level failed; that flag has its own line.
    Change(seen_.countdown, gm.prelvlfail, "continue offer: countdown running",
           "continue offer: countdown stopped");
    Change(seen_.failed, GameManager::isLevelFailed, "defeat: level failed", "");
}

}  // namespace vx
