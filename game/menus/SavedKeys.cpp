/*
 * Reads and writes typed preferences through the running engine's store. The key's struct picks
 * the overload, so an integer key cannot be read as text or a float by mistake. Nothing is cached
 * here: each call goes back to the store, and Add is a read, a clamp and a write built on Get and
 * Set.
 */
#include "game/menus/SavedKeys.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"

namespace vx {

namespace {
// Asks for the current engine on each call, so no reference to a store outlives a change of
// engine.
Preferences& Store() {
    return Engine::Current().prefs();
}
}  // namespace

int SavedKeys::Get(const IntKey& k, int def) {
    return Store().GetInt(k.name, def);
}
float SavedKeys::Get(const FloatKey& k, float def) {
    return Store().GetFloat(k.name, def);
}
std::string SavedKeys::Get(const StringKey& k, const std::string& def) {
    return Store().GetString(k.name, def);
}
void SavedKeys::Set(const IntKey& k, int v) {
    Store().SetInt(k.name, v);
}

// The sum is taken in 64 bits because an int sum could overflow before the clamp. For example,
// 2147483000 + 1000 is stored as 2147483647, and 300 with an amount of -500 becomes 0.
int SavedKeys::Add(const IntKey& k, int amount) {
    const int64_t sum = int64_t{Get(k)} + amount;
    const int v = static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX));
    Set(k, v);
    return v;
}
void SavedKeys::Set(const FloatKey& k, float v) {
    Store().SetFloat(k.name, v);
}
void SavedKeys::Set(const StringKey& k, const std::string& v) {
    Store().SetString(k.name, v);
}
bool SavedKeys::Has(std::string_view name) {
    return Store().HasKey(std::string(name));
}
void SavedKeys::DeleteAll() {
    Store().DeleteAll();
}

const std::vector<SavedKeys::KeyInfo>& SavedKeys::All() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. A key added to the class must be added here by hand; passing it to the lambda of
    // another type does not compile.
    static const std::vector<KeyInfo> all = [] {
        std::vector<KeyInfo> v;
        auto i = [&](const IntKey& k) { v.push_back({k.name, Type::Int}); };
        auto f = [&](const FloatKey& k) { v.push_back({k.name, Type::Float}); };
        auto s = [&](const StringKey& k) { v.push_back({k.name, Type::String}); };
        i(totalMoney), i(totalScore), i(unlockLevels), i(foreignlandlevels), i(sunkissedlandlevels),
            i(internationalwaterlevels), s(sunkissedtween), s(internationalTween), i(selectedLevel),
            i(playedTutorial), i(rewardClaimed), i(onTimeLauncer), i(showTutorial), i(FirstTimes),
            i(tttt), i(RateClicked), i(currentGunSelected), i(selectedGun),
            i(showLatestGunUnlocked), f(CurrentPosition), s(launcherrewardgained), i(NoOfEnergies),
            i(energyAssignKey), s(CurrentLive), s(FreeLootNextTime), s(DailyLootNextTime),
            s(TrainingNextTime), s(FreePowerNextTime), s(FreeCoinsNextTime), s(FreeGemsNextTime),
            s(DailyChallengeNextTime), s(Bonus5Minute), s(Bonus1NextTime), s(Bonus2NextTime),
            s(Bonus3NextTime), s(Bonus4NextTime), s(PlayDateOld), i(PlayGameCount), s(dailyClaimed),
            s(playername), s(nameEntryState), f(playerlevel), i(soundKey), i(musicKey),
            i(PlaybgSound), f(sensitivity), i(playerIndx), i(CrossHairType), i(CrosshairColor),
            i(cursorIndx), i(Stopnotification), i(Notificationtimerindex), i(SessionCount),
            s(IsGotWelcomeGift), s(IsRated), s(IsFBShared), s(IsGoogleAuthenticate),
            i(EnableFullScreen), s(whatsappshare), i(MyCoins);
        return v;
    }();
    return all;
}

}  // namespace vx
