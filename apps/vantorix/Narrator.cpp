/*
 * Turns each frame's state into lines by passing it to the part narrators in a fixed order. Poll
 * tells new scene loads first, then either lets the result narrator work, when no level controller
 * exists, or has the level, weapon and machine narrators compare the frame with what they saw
 * before. A controller not met before goes through Begin, which must run before those three are
 * used, since they do not exist until then.
 */
#include "apps/vantorix/Narrator.h"

#include "apps/vantorix/NarratorScan.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/Timer.h"
#include "platform/core/Core.h"

namespace vx {

namespace {

bool IsResultScene(const std::string& name) {
    return name == "0_LevelCompleted" || name == "0_LevelFailed" ||
           name == "0_TutorialLevelComplete" || name == "0_Loading";
}

}  // namespace

Narrator::Narrator(Engine& engine, std::ostream& out) : voice_(engine, out) {}

void Narrator::Poll() {
    NarrateScenes();
    // The controller counts as in charge once its scene has started; before that its HUD and
    // card still show as the scene file has them.
    GameManager* gm = GameManager::_instance.get();
    if (!gm) return results_.Poll();
    // Identity decides: a different controller means a new level, even if the scene has the same
    // name.
    if (gm != gm_.get()) Begin(*gm);
    level_->NarrateFlight(*gm);
    // One scan serves the weapon and the machine narrators, so both judge the same moment of the
    // frame.
    const NarratorScan scan = NarratorScan::Of(voice_.engine());
    weapons_->NarratePlayerFire(scan);
    level_->NarrateKills(*gm);
    machines_->Narrate(scan);
    weapons_->NarrateEnemyFire(scan);
    level_->NarrateOutcome(*gm);
}

void Narrator::NarrateScenes() {
    const auto& loads = voice_.engine().sceneLoads();
    // Catches up on every load since the last poll, so two loads within one frame are both told.
    for (; scenesSeen_ < loads.size(); ++scenesSeen_) {
        const std::string& name = loads[scenesSeen_];
        Say("scene " + name);
        // Only the first result scene after a level counts. The check for a level seen keeps a
        // "0_Loading" on the way into the first level from passing as an end.
        if (levelSceneSeen_ && endScene_.empty() && IsResultScene(name)) endScene_ = name;
    }
}

void Narrator::Begin(GameManager& gm) {
    gm_ = &gm;
    levelSceneSeen_ = true;
    // Cleared so that levelEnded answers for the new level, not the one before.
    endScene_.clear();
    level_.emplace(voice_);
    weapons_.emplace(voice_);
    machines_.emplace(voice_);
    level_->Begin(gm);
}

void Narrator::Summary() {
    Say("final GameManager.enemiesKilled = " + std::to_string(GameManager::enemiesKilled));
    Say("final GameManager.headShot = " + std::to_string(GameManager::headShot));
    Say("final GameManager.levelReward = " + std::to_string(GameManager::levelReward));
    Say("final Timer.Minutes = " + Number(Timer::Minutes));
    Say("final Timer.Seconds = " + Number(Timer::Seconds));

    auto stored = [&](const std::string& name, SavedKeys::Type type) {
        // A key that was never stored gets no line, rather than one with a default value.
        if (!SavedKeys::Has(name)) return;
        std::string value;
        switch (type) {
            case SavedKeys::Type::Int:
                value = std::to_string(SavedKeys::Get(IntKey{name}));
                break;
            case SavedKeys::Type::Float:
                value = Number(SavedKeys::Get(FloatKey{name}));
                break;
            case SavedKeys::Type::String:
                value = NarratorVoice::Quoted(SavedKeys::Get(StringKey{name}));
                break;
        }
        Say("stored " + name + " = " + value);
    };
    for (const auto& key : SavedKeys::All()) stored(key.name, key.type);
    // The numbered keys are asked for one by one: stars for levels 1 to 20, guns from 0 to 8.
    for (int n = 1; n <= 20; ++n) stored(SavedKeys::LevelStars(n).name, SavedKeys::Type::Int);
    for (int g = 0; g < 9; ++g) stored(SavedKeys::GunUnlocked(g).name, SavedKeys::Type::String);
}

}  // namespace vx
