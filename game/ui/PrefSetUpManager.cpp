/*
 * Fills in the saved timer keys on the first run and leaves a saved marker that makes later starts
 * return at once.
 */
#include "game/ui/PrefSetUpManager.h"

#include "game/menus/SavedKeys.h"
#include "platform/core/Clock.h"

namespace vx {

void PrefSetUpManager::Awake() {
    // Any count above 0 means the set-up has been done; writing the keys again would reset timers
    // that are already running.
    if (SavedKeys::Get(SavedKeys::FirstTimes) > 0) return;
    SavedKeys::Set(SavedKeys::FirstTimes, 1);
    // One clock reading serves all the keys, so the later bonuses lie exactly 24 hours apart.
    const DateTime now = engine().clock().Now();
    for (const StringKey* key : {&SavedKeys::CurrentLive, &SavedKeys::FreeLootNextTime,
                                 &SavedKeys::DailyLootNextTime, &SavedKeys::TrainingNextTime,
                                 &SavedKeys::FreePowerNextTime, &SavedKeys::FreeCoinsNextTime,
                                 &SavedKeys::FreeGemsNextTime, &SavedKeys::DailyChallengeNextTime})
        SavedKeys::Set(*key, now.ToText());
    const struct {
        const StringKey& key;
        int hours;
    } bonuses[] = {{SavedKeys::Bonus5Minute, 0},
                   {SavedKeys::Bonus1NextTime, 0},
                   {SavedKeys::Bonus2NextTime, 24},
                   {SavedKeys::Bonus3NextTime, 48},
                   {SavedKeys::Bonus4NextTime, 72}};
    for (const auto& b : bonuses) SavedKeys::Set(b.key, now.AddHours(b.hours).ToText());
}

VX_REFLECT(PrefSetUpManager) {}

}  // namespace vx
