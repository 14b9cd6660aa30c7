/*
 * Pins the names and the arithmetic of the saved keys. A key is built or picked from SavedKeys,
 * then read and written through Get, Set, Add and Is, which take no engine argument, so the tests
 * that touch stored values first create an Engine to hold them. Each of those engines belongs to
 * one test, which therefore starts with nothing stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "game/menus/SavedKeys.h"
#include "platform/core/Engine.h"

namespace vx {
namespace {

TEST(SavedKeysTest, NumberedFamiliesSpellTheNumberInDecimal) {
    EXPECT_EQ(SavedKeys::LevelStars(3).name, "level3stars");
    EXPECT_EQ(SavedKeys::LevelStars(20).name, "level20stars");
    EXPECT_EQ(SavedKeys::GunUnlocked(0).name, "gunUnlocked0");
    EXPECT_EQ(SavedKeys::GunUnlocked(17).name, "gunUnlocked17");
}

TEST(SavedKeysTest, FixedKeysAreUniqueAndIncludeTheValueLikeNames) {
    std::set<std::string> names;
    // The insert reports false on a second key of the same name, so two fixed keys can't share one
    // stored value unnoticed.
    for (const auto& k : SavedKeys::All()) EXPECT_TRUE(names.insert(k.name).second) << k.name;
    EXPECT_TRUE(names.count("false"));
    EXPECT_TRUE(names.count("empty"));
    EXPECT_EQ(SavedKeys::dailyClaimed.name, "false");
    EXPECT_EQ(SavedKeys::nameEntryState.name, "empty");
}

TEST(SavedKeysTest, AbsentKeysReadAsZeroOrTheGivenDefaultWhichIsNotStored) {
    Engine engine;
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), 0);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::MyCoins, 100), 100);
    // Checked after the read with 100 as default: reading must leave the key absent.
    EXPECT_FALSE(SavedKeys::Has(SavedKeys::MyCoins.name));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsRated, "false"), "false");
    EXPECT_FLOAT_EQ(SavedKeys::Get(SavedKeys::sensitivity), 0.0f);
}

TEST(SavedKeysTest, KeysNamedFalseAndEmptyAreOrdinaryKeys) {
    Engine engine;
    SavedKeys::Set(SavedKeys::dailyClaimed, "true");
    SavedKeys::Set(SavedKeys::nameEntryState, "empty");
    EXPECT_TRUE(SavedKeys::Is(SavedKeys::dailyClaimed, SavedKeys::kTrue));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::nameEntryState), "empty");
    // The result here is the default passed in, not the value of the key named "false", which now
    // holds "true".
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsRated, "false"), "false");
}

// Every reward adds through Add: a balance near the top stays at the top instead of wrapping.
TEST(SavedKeysTest, AddHoldsACountBetweenZeroAndTheLargestStoredNumber) {
    Engine engine;
    struct Case {
        int stored, amount, expected;
    };
    // 10 + 5 is plain; INT32_MAX - 10 + 1000 would overflow and is held at INT32_MAX; 5 - 20 would
    // be -15 and is held at 0.
    for (const Case& c : {Case{10, 5, 15}, Case{INT32_MAX - 10, 1000, INT32_MAX},
                          Case{INT32_MAX, INT32_MAX, INT32_MAX}, Case{5, -20, 0}}) {
        SavedKeys::Set(SavedKeys::totalMoney, c.stored);
        EXPECT_EQ(SavedKeys::Add(SavedKeys::totalMoney, c.amount), c.expected) << c.stored;
        EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), c.expected) << c.stored;
    }
}

TEST(SavedKeysTest, OnlyTheExactTextUnlockedMeansOwned) {
    Engine engine;
    const struct {
        const char* stored;
        // Case, a trailing space and the empty text each count as not owned, so the comparison
        // must not trim or fold.
        bool owned;
    } cases[] = {{"unlocked", true}, {"Unlocked", false},  {"true", false},
                 {"locked", false},  {"unlocked ", false}, {"", false}};
    for (const auto& c : cases) {
        SavedKeys::Set(SavedKeys::GunUnlocked(3), c.stored);
        EXPECT_EQ(SavedKeys::GunOwned(3), c.owned) << c.stored;
    }
}

}  // namespace
}  // namespace vx
