/*
 * Covers the helpers behind the social pages without loading a scene: adding a reward to a saved
 * count, and building store links from settings. Each table row puts its inputs into the saved
 * keys or the engine's settings, makes the static call and compares the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/menus/SavedKeys.h"
#include "game/social/SocialPageSteps.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"
#include "tests/CaseName.h"

namespace vx {
namespace {

struct AddCase {
    const char* name;
    int stored;
    int amount;
    int expected;
};
void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class SocialPageStepsAddTest : public ::testing::TestWithParam<AddCase> {
  protected:
    Engine engine;
};

TEST_P(SocialPageStepsAddTest, RewardsAddUpWithinTheStoredRange) {
    const AddCase& c = GetParam();
    // Both counts go through the same rows, so the limit has to hold whichever key is passed.
    for (const IntKey* key : {&SavedKeys::totalMoney, &SavedKeys::NoOfEnergies}) {
        SavedKeys::Set(*key, c.stored);
        SocialPageSteps::AddTo(*key, c.amount);
        EXPECT_EQ(SavedKeys::Get(*key), c.expected) << key->name;
    }
}

// INT_MAX - 1 plus 2 would overflow by one and is held at INT_MAX instead. A negative stored value
// is added as it is: -10 + 1000 = 990, not 1000 as it would be if raised to zero first.
INSTANTIATE_TEST_SUITE_P(Cases, SocialPageStepsAddTest,
                         ::testing::Values(AddCase{"Plain", 3, 2, 5},
                                           AddCase{"OneBelowTheTop", INT_MAX - 1, 2, INT_MAX},
                                           AddCase{"AtTheTop", INT_MAX, 1000, INT_MAX},
                                           AddCase{"NegativeStoredValue", -10, 1000, 990}),
                         vx::test::PrintedName());

struct LinkCase {
    const char* name;
    const char* storeUrl;
    const char* packageId;
    const char* webLink;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class SocialPageStepsLinkTest : public ::testing::TestWithParam<LinkCase> {
  protected:
    // The static link functions take no engine, yet they answer from the settings put on this one.
    Engine engine;
};

TEST_P(SocialPageStepsLinkTest, StoreLinksComeFromThePackageAndTheStoreAddress) {
    const LinkCase& c = GetParam();
    engine.settings().Set("storeUrl", c.storeUrl);
    engine.settings().Set("packageId", c.packageId);
    EXPECT_EQ(SocialPageSteps::StoreWebLink(), c.webLink);
    // This link depends on the package alone, so the expected value ignores the row's store
    // address.
    EXPECT_EQ(SocialPageSteps::StoreLink(), std::string("market://details?id=") + c.packageId);
}

// A root with or without its final slash gives the same link, with a single slash before the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocialPageStepsLinkTest,
    ::testing::Values(LinkCase{"RootWithSlash", "https://store.test/", "com.example.game",
                               "https://store.test/store/apps/details?id=com.example.game&hl=en"},
                      LinkCase{"RootWithoutSlash", "https://store.test", "com.example.game",
                               "https://store.test/store/apps/details?id=com.example.game&hl=en"},
                      LinkCase{"NoStoreAddress", "", "com.example.game", ""},
                      LinkCase{"NoPackage", "https://store.test/", "", ""}),
    vx::test::PrintedName());

}  // namespace
}  // namespace vx
