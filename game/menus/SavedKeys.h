#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Typed names of the preference store's keys. Every read and write of a stored key in the game
// goes through one of these, so key spellings (some look like values: "false", "empty") live in
// exactly one place.
struct IntKey {
    std::string name;
};
struct FloatKey {
    std::string name;
};
struct StringKey {
    std::string name;
};

class SavedKeys {
  public:
    // Economy and score.
    static inline const IntKey totalMoney{"totalMoney"};
    static inline const IntKey totalScore{"totalScore"};
    // Level progress and worlds.
    static inline const IntKey unlockLevels{"unlockLevels"};
    static inline const IntKey foreignlandlevels{"foreignlandlevels"};
    static inline const IntKey sunkissedlandlevels{"sunkissedlandlevels"};
    static inline const IntKey internationalwaterlevels{"internationalwaterlevels"};
    static inline const StringKey sunkissedtween{"sunkissedtween"};
    static inline const StringKey internationalTween{"internationalTween"};
    static inline const IntKey selectedLevel{"selectedLevel"};
    // Tutorial and first-run flags.
    static inline const IntKey playedTutorial{"playedTutorial"};
    static inline const IntKey rewardClaimed{"rewardClaimed"};
    static inline const IntKey onTimeLauncer{"onTimeLauncer"};
    static inline const IntKey showTutorial{"showTutorial"};
    static inline const IntKey FirstTimes{"FirstTimes"};
    static inline const IntKey tttt{"tttt"};
    static inline const IntKey RateClicked{"RateClicked"};
    // Guns.
    static inline const IntKey currentGunSelected{"currentGunSelected"};
    static inline const IntKey selectedGun{"selectedGun"};
    static inline const IntKey showLatestGunUnlocked{"showLatestGunUnlocked"};
    static inline const FloatKey CurrentPosition{"CurrentPosition"};
    static inline const StringKey launcherrewardgained{"launcherrewardgained"};
    // Energy and timers.
    static inline const IntKey NoOfEnergies{"NoOfEnergies"};
    static inline const IntKey energyAssignKey{"energyAssignKey"};
    static inline const StringKey CurrentLive{"CurrentLive"};
    static inline const StringKey FreeLootNextTime{"FreeLootNextTime"};
    static inline const StringKey DailyLootNextTime{"DailyLootNextTime"};
    static inline const StringKey TrainingNextTime{"TrainingNextTime"};
    static inline const StringKey FreePowerNextTime{"FreePowerNextTime"};
    static inline const StringKey FreeCoinsNextTime{"FreeCoinsNextTime"};
    static inline const StringKey FreeGemsNextTime{"FreeGemsNextTime"};
    static inline const StringKey DailyChallengeNextTime{"DailyChallengeNextTime"};
    static inline const StringKey Bonus5Minute{"Bonus5Minute"};
    static inline const StringKey Bonus1NextTime{"Bonus1NextTime"};
    static inline const StringKey Bonus2NextTime{"Bonus2NextTime"};
    static inline const StringKey Bonus3NextTime{"Bonus3NextTime"};
    static inline const StringKey Bonus4NextTime{"Bonus4NextTime"};
    // Daily rewards. The claimed flag's key is literally the word "false".
    static inline const StringKey PlayDateOld{"PlayDateOld"};
    static inline const IntKey PlayGameCount{"PlayGameCount"};
    static inline const StringKey dailyClaimed{"false"};
    // Player profile. The name-entry state's key is literally the word "empty".
    static inline const StringKey playername{"playername"};
    static inline const StringKey nameEntryState{"empty"};
    static inline const FloatKey playerlevel{"playerlevel"};
    // Settings.
    static inline const IntKey soundKey{"soundKey"};
    static inline const IntKey musicKey{"musicKey"};
    static inline const IntKey PlaybgSound{"PlaybgSound"};
    static inline const FloatKey sensitivity{"sensitivity"};
    static inline const IntKey playerIndx{"playerIndx"};
    static inline const IntKey CrossHairType{"CrossHairType"};
    static inline const IntKey CrosshairColor{"CrosshairColor"};
    static inline const IntKey cursorIndx{"cursorIndx"};
    // Notifications.
    static inline const IntKey Stopnotification{"Stopnotification"};
    static inline const IntKey Notificationtimerindex{"Notificationtimerindex"};
    // Ads, rating, sharing and game services.
    static inline const IntKey SessionCount{"SessionCount"};
    static inline const StringKey IsGotWelcomeGift{"IsGotWelcomeGift"};
    static inline const StringKey IsRated{"IsRated"};
    static inline const StringKey IsFBShared{"IsFBShared"};
    static inline const StringKey IsGoogleAuthenticate{"IsGoogleAuthenticate"};
    static inline const IntKey EnableFullScreen{"EnableFullScreen"};
    static inline const StringKey whatsappshare{"whatsappshare"};
    static inline const IntKey MyCoins{"MyCoins"};

    // "level" + N + "stars", N in decimal without leading zeros.
    static IntKey LevelStars(int levelNumber) {
        return {"level" + std::to_string(levelNumber) + "stars"};
    }
    // "gunUnlocked" + N.
    static StringKey GunUnlocked(int gun) { return {"gunUnlocked" + std::to_string(gun)}; }

    // Values with a meaning of their own.
    static constexpr std::string_view kUnlocked = "unlocked";
    static constexpr std::string_view kLocked = "locked";
    static constexpr std::string_view kTrue = "true";
    static constexpr std::string_view kFalse = "false";
    static constexpr std::string_view kLauncherRewardObtained = "launcherrewardObtained";
    static constexpr std::string_view kNameEntryEmpty = "empty";
    static constexpr std::string_view kNameEntered = "PlayerNameEntered";
    static constexpr std::string_view kSunkissedLocked = "sunkissedlocked";
    static constexpr std::string_view kSunkissedUnlocked = "sunkissedunlocked";
    static constexpr std::string_view kInternationalLocked = "internationalTween";
    static constexpr std::string_view kInternationalUnlocked = "internationalTweenUnlocked";

    // Reads and writes through the running engine's store. An absent key reads as the
    // type's zero unless a default is given; the default is never stored.
    static int Get(const IntKey& k, int def = 0);
    static float Get(const FloatKey& k, float def = 0.0f);
    static std::string Get(const StringKey& k, const std::string& def = "");
    static void Set(const IntKey& k, int v);
    static void Set(const FloatKey& k, float v);
    static void Set(const StringKey& k, const std::string& v);
    // Adds to a stored count, held to 0 .. INT32_MAX (a reward never wraps a balance); returns
    // the new count.
    static int Add(const IntKey& k, int amount);
    static bool Has(std::string_view name);
    static void DeleteAll();

    // A string key's value read as a flag: only the exact text counts.
    static bool Is(const StringKey& k, std::string_view value) { return Get(k) == value; }
    static bool GunOwned(int gun) { return Is(GunUnlocked(gun), kUnlocked); }

    enum class Type { Int, Float, String };
    struct KeyInfo {
        std::string name;
        Type type;
    };
    // Every fixed key (not the numbered families), for tools.
    static const std::vector<KeyInfo>& All();
};

}  // namespace vx
