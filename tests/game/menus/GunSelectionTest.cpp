/*
 * Tests the gun selection screen through its two ways to get a gun, the carousel with its Buy
 * button and the strip of cards, and through the preferences they write. Two numbers must be kept
 * apart: the gun's index on the screen, stored as "currentGunSelected", and its slot in a level,
 * stored as "selectedGun", which differ from index 5 on. Preferences that the screen reads on
 * opening are set before Open, while coins may be changed later because they are read at the
 * purchase.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/GunSelection.h"
#include "game/menus/MainMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kSet = "/Canvas/GunSelectionSet";

class GunSelectionTest : public MenuFixture {
  protected:
    // Runs half a second after loading, so the screen has started before a test looks at it.
    void Open() {
        Load("0_GunSelection");
        engine.Advance(0.5);
    }
    GunSelection* screen() { return GunSelection::_instance.get(); }
    // The default of -1 tells "nothing stored" apart from a balance of 0.
    int Coins() { return prefs().GetInt("totalMoney", -1); }
    int Price(int gun) { return screen()->allCosts[static_cast<size_t>(gun)]; }
    // A gun with no stored entry counts as not owned, just like one stored as "locked".
    bool Owned(int gun) {
        return prefs().GetString("gunUnlocked" + std::to_string(gun)) == "unlocked";
    }
    bool Interactable(const std::string& name) {
        return Get<Button>(kSet + "/" + name)->interactable;
    }
    // Goes forward only and does nothing when the gun is already reached or passed. The target
    // must not be above 7, where the carousel ends. A failed ASSERT_TRUE leaves this helper but
    // not the test that called it.
    void BrowseTo(int gun) {
        while (screen()->myGunIndex < gun) ASSERT_TRUE(Click(kSet + "/NextBtn"));
    }
    std::string Name() { return Get<Text>(kSet + "/GunName")->text; }
};

TEST_F(GunSelectionTest, AFirstVisitOwnsGunZeroAndShowsIt) {
    Open();
    EXPECT_EQ(prefs().GetString("gunUnlocked0"), "unlocked");
    EXPECT_EQ(prefs().GetInt("showTutorial", 0), 1);
    EXPECT_EQ(GunSelection::currentGunIndx, 0);
    EXPECT_EQ(Name(), screen()->gunNames[0]);
    EXPECT_TRUE(Shown(kSet + "/SelectBtn"));
    EXPECT_FALSE(Shown(kSet + "/BuyBtn"));
    EXPECT_FALSE(Interactable("PrevBtn"));
    EXPECT_TRUE(Interactable("NextBtn"));
    EXPECT_EQ(MainMenu::currentSceneLoaded, "0_GunSelection");
}

TEST_F(GunSelectionTest, GunZeroIsOwnedAgainWhateverWasStored) {
    // Gun 0 is the starting gun, so opening the screen must overwrite even an explicit "locked".
    prefs().SetString("gunUnlocked0", "locked");
    Open();
    EXPECT_TRUE(Owned(0));
}

// One purchase in the carousel. Coins are given relative to the price, so the cases hold when
// prices change.
struct BuyCase {
    const char* name;
    int gun;
    int coinsOverPrice;  // negative: too few
    bool bought;
    int slot;  // "selectedGun" afterwards; -1 none stored
};
// gtest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

class GunSelectionBuyTest : public GunSelectionTest,
                            public ::testing::WithParamInterface<BuyCase> {};

TEST_P(GunSelectionBuyTest, TheCarouselBuysWithEnoughCoinsAndStoresTheInGameSlot) {
    const BuyCase& c = GetParam();
    Open();
    const int price = Price(c.gun);
    // Set after Open, so the coin label still shows the older amount until a purchase refreshes
    // it; labelBefore relies on that.
    prefs().SetInt("totalMoney", price + c.coinsOverPrice);
    BrowseTo(c.gun);
    EXPECT_EQ(Shown(kSet + "/BuyBtn"), true);
    EXPECT_EQ(Get<Text>(kSet + "/CostDisplay/Text")->text, std::to_string(price));
    const std::string labelBefore = Get<Text>(kSet + "/Coins")->text;
    ASSERT_EQ(Click(kSet + "/BuyBtn"), true);
    EXPECT_EQ(Owned(c.gun), c.bought);
    // With 500 coins over the price, 500 remain after buying. One coin short, nothing is taken and
    // price - 1 remains.
    EXPECT_EQ(Coins(), c.bought ? c.coinsOverPrice : price + c.coinsOverPrice);
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), c.slot);
    EXPECT_EQ(Shown(kSet + "/SelectBtn"), c.bought);
    EXPECT_EQ(Shown(kSet + "/BuyBtn"), !c.bought);
    EXPECT_EQ(Get<Text>(kSet + "/Coins")->text, c.bought ? std::to_string(Coins()) : labelBefore);
}

// The cases cover both sides of the price limit and both sides of the slot shift: index 4 stays
// slot 4, index 5 becomes slot 6. CaseName makes the names, which contain spaces, usable as gtest
// names.
INSTANTIATE_TEST_SUITE_P(
    Guns, GunSelectionBuyTest,
    ::testing::Values(BuyCase{"Rifle 4 with coins to spare", 4, 500, true, 4},
                      BuyCase{"Rifle 3 with exactly its price", 3, 0, true, 3},
                      BuyCase{"Rifle 2 one coin short", 2, -1, false, -1},
                      // Slot 5 is the launcher: chain guns from index 5 on sit one slot higher.
                      BuyCase{"Chain gun 5", 5, 0, true, 6}, BuyCase{"Chain gun 6", 6, 10, true, 7},
                      BuyCase{"Chain gun 7", 7, 0, true, 8}),
    [](const auto& info) { return vx::test::CaseName(info.param.name); });

TEST_F(GunSelectionTest, TheCarouselStopsAtGunSevenAndAtGunZero) {
    Open();
    BrowseTo(7);
    EXPECT_FALSE(Interactable("NextBtn")) << "gun 8 has no place in a level";
    // Called directly, past the disabled button, to check that the handler itself keeps the index
    // within its end. PrevBtnClicked is tested the same way at gun 0.
    screen()->NextBtnClicked();
    EXPECT_EQ(screen()->myGunIndex, 7);
    EXPECT_EQ(GunSelection::currentGunIndx, 7);
    EXPECT_TRUE(Interactable("PrevBtn"));
    EXPECT_TRUE(Shown(kSet + "/Specs/Specs7"));
    EXPECT_FALSE(Shown(kSet + "/Specs/Specs6"));
    while (screen()->myGunIndex > 0) ASSERT_TRUE(Click(kSet + "/PrevBtn"));
    EXPECT_FALSE(Interactable("PrevBtn"));
    screen()->PrevBtnClicked();
    EXPECT_EQ(screen()->myGunIndex, 0);
    EXPECT_EQ(Name(), screen()->gunNames[0]);
}

TEST_F(GunSelectionTest, TheCameraGoesToTheGunOnShow) {
    Open();
    ASSERT_TRUE(Click(kSet + "/NextBtn"));
    ASSERT_TRUE(Click(kSet + "/NextBtn"));
    engine.Advance(0.6);
    // Two clicks from gun 0 lead to gun 2. The camera's x is the negated entry of cameraPos, once
    // the move has had time to finish.
    EXPECT_NEAR(At("/GunCamera")->transform()->localPosition().x, -screen()->cameraPos[2], 1e-3);
}

TEST_F(GunSelectionTest, TheScreenReopensOnTheGunShownWhenPlayWasPressed) {
    // Owned beforehand, because Play equips only an owned gun.
    prefs().SetString("gunUnlocked3", "unlocked");
    Open();
    BrowseTo(3);
    ASSERT_TRUE(Click(kSet + "/PlayBtn"));
    EXPECT_EQ(prefs().GetInt("currentGunSelected", -1), 3);
    EXPECT_EQ(prefs().GetInt("showLatestGunUnlocked", -1), 3);
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), 3) << "the equipped gun is the one fought with";
    // Waits for the change of scene, so that the second Open is a real new visit which has just
    // the stored values to go by.
    ASSERT_TRUE(WaitForScene("0_LevelSelection"));

    Open();
    EXPECT_EQ(GunSelection::currentGunIndx, 3);
    EXPECT_EQ(screen()->myGunIndex, 3);
    EXPECT_EQ(Name(), screen()->gunNames[3]);
    EXPECT_TRUE(Shown(kSet + "/Specs/Specs3"));
    EXPECT_FALSE(Shown(kSet + "/Specs/Specs0"));
    EXPECT_TRUE(Shown(kSet + "/SelectBtn"));
    EXPECT_TRUE(Interactable("PrevBtn"));
    EXPECT_NEAR(At("/GunCamera")->transform()->localPosition().x, -screen()->cameraPos[3], 1e-3);
}

TEST_F(GunSelectionTest, PlayWithAGunNotOwnedKeepsTheGunFoughtWith) {
    prefs().SetInt("selectedGun", 1);
    Open();
    BrowseTo(4);
    ASSERT_TRUE(Click(kSet + "/PlayBtn"));
    // The gun on show is remembered although it is not owned, while the gun for the level stays at
    // slot 1.
    EXPECT_EQ(prefs().GetInt("currentGunSelected", -1), 4);
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), 1);
}

struct StoredCase {
    int stored;
    int shown;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << "stored " << c.stored;
}

class GunSelectionStoredTest : public GunSelectionTest,
                               public ::testing::WithParamInterface<StoredCase> {};

TEST_P(GunSelectionStoredTest, AStoredIndexOutsideTheGunsOpensOnGunZero) {
    prefs().SetInt("showLatestGunUnlocked", GetParam().stored);
    Open();
    EXPECT_EQ(GunSelection::currentGunIndx, GetParam().shown);
    EXPECT_EQ(screen()->myGunIndex, GetParam().shown);
}

// The accepted range is 0 to 8: index 8 can be shown although the Next button stops at 7, and 9 is
// the first value to fall back to gun 0, as do negative ones.
INSTANTIATE_TEST_SUITE_P(Indices, GunSelectionStoredTest,
                         ::testing::Values(StoredCase{8, 8}, StoredCase{9, 0}, StoredCase{-1, 0},
                                           StoredCase{1000, 0}),
                         vx::test::PrintedName{});

TEST_F(GunSelectionTest, AGunWithoutAnInGameSlotCannotBeBoughtInTheCarousel) {
    prefs().SetInt("totalMoney", 1000000);
    Open();
    // Shown directly, since browsing cannot reach gun 8. With a million coins, money cannot be
    // what stops the purchase.
    screen()->DisplayGun(8);
    screen()->BuyGun();
    EXPECT_FALSE(Owned(8));
    EXPECT_EQ(Coins(), 1000000);
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), -1);
}

TEST_F(GunSelectionTest, TheStripBuysOrEquipsAndTheGunIsTheOneFoughtWith) {
    Open();
    // One coin short: the card must neither buy the gun nor equip it.
    prefs().SetInt("totalMoney", Price(6) - 1);
    ASSERT_TRUE(Click(kSet + "/Content/Card6"));
    EXPECT_FALSE(Owned(6)) << "too few coins";
    EXPECT_EQ(Coins(), Price(6) - 1);
    EXPECT_EQ(prefs().GetInt("currentGunSelected", -1), -1);

    prefs().SetInt("totalMoney", Price(6) + 5);
    ASSERT_TRUE(Click(kSet + "/Content/Card6"));
    EXPECT_TRUE(Owned(6));
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(prefs().GetInt("currentGunSelected", -1), 6);
    // Index 6 is slot 7, as the launcher takes slot 5.
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), 7);
    EXPECT_EQ(GunSelection::currentGunIndx, 6) << "the carousel shows the card's gun";
    EXPECT_TRUE(Shown(kSet + "/SelectBtn"));
    // The card labels are brought up to date during a frame, so they are read only after a step.
    engine.Step();
    EXPECT_EQ(Get<Text>(kSet + "/Content/Card6/EquipText")->text, "Equiped");

    // Equipping an owned gun costs nothing.
    ASSERT_TRUE(Click(kSet + "/Content/Card0"));
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(prefs().GetInt("currentGunSelected", -1), 0);
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), 0);
    engine.Step();
    EXPECT_EQ(Get<Text>(kSet + "/Content/Card6/EquipText")->text, "Equip");
}

TEST_F(GunSelectionTest, GunOneIsFree) {
    // With no coins at all, the purchase can succeed only at a price of 0.
    prefs().SetInt("totalMoney", 0);
    Open();
    ASSERT_TRUE(Click(kSet + "/Content/Card1"));
    EXPECT_TRUE(Owned(1));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), 1);
}

TEST_F(GunSelectionTest, GunEightEquipsWithoutASlot) {
    prefs().SetString("gunUnlocked8", "unlocked");
    prefs().SetInt("selectedGun", 2);
    Open();
    // The two values part here: index 8 is remembered as the selection, but it has no slot, so
    // "selectedGun" keeps its earlier 2.
    screen()->Gun8Selection();
    EXPECT_EQ(prefs().GetInt("currentGunSelected", -1), 8);
    EXPECT_EQ(prefs().GetInt("selectedGun", -1), 2) << "no slot outside 0 to 8 is stored";
}

TEST_F(GunSelectionTest, TheInGameSlotOfEachIndex) {
    // Position is the screen index and value is the slot; 5 is left out. Indices just outside, -1
    // and 8, have no slot.
    const int slots[] = {0, 1, 2, 3, 4, 6, 7, 8};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GunSelection::InGameSlot(i), slots[i]) << i;
    EXPECT_FALSE(GunSelection::InGameSlot(8));
    EXPECT_FALSE(GunSelection::InGameSlot(-1));
}

TEST_F(GunSelectionTest, TheStripPositionIsKeptAcrossVisits) {
    Open();
    Transform* content = At(kSet + "/Content")->transform();
    content->SetLocalPosition({-240, content->localPosition().y, content->localPosition().z});
    // The position is stored during a frame, not when the transform is set, so one step is needed
    // before reading it back.
    engine.Step();
    EXPECT_FLOAT_EQ(prefs().GetFloat("CurrentPosition"), -240);
    // Leaving for another scene drops the strip object, so its position can come back only from
    // the preferences.
    Load("0_MenuScene");
    Open();
    EXPECT_FLOAT_EQ(At(kSet + "/Content")->transform()->localPosition().x, -240);
}

TEST_F(GunSelectionTest, AWatchedVideoPaysAHundredCoins) {
    prefs().SetInt("totalMoney", 20);
    Open();
    // A first argument of false means no reward, so the balance stays at 20; true adds 100 and
    // makes 120.
    screen()->GiveReward(false, "network");
    EXPECT_EQ(Coins(), 20);
    screen()->GiveReward(true, "network");
    EXPECT_EQ(Coins(), 120);
    EXPECT_EQ(Get<Text>(kSet + "/Coins")->text, "120");
    ASSERT_TRUE(Click(kSet + "/FreeCoinsBtn"));
    EXPECT_EQ(Requests("ad").back(), "reward video");
}

TEST_F(GunSelectionTest, UnlockAllAndLockAllReachGunSeventeen) {
    Open();
    screen()->UnlockAllGuns();
    // Index 17 lies well beyond the guns the carousel offers, so both calls must cover more than
    // what is on show.
    EXPECT_TRUE(Owned(17));
    EXPECT_TRUE(Owned(1));
    screen()->LockAllGuns();
    EXPECT_EQ(prefs().GetString("gunUnlocked17"), "locked");
    EXPECT_TRUE(Owned(0)) << "gun 0 is left alone";
}

}  // namespace
}  // namespace vx::testing
