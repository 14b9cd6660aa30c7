/*
 * Presses the recruit page's messenger button against an offline share service and checks which
 * share comes out and when a press is ignored. Open scripts the service before the menu loads,
 * then goes to the recruit page. A press hands the service a share for the target package if that
 * is installed, and the sharer then counts as busy until the chooser has gone and the focus is
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/social/NativeShareToParticularApp.h"
#include "platform/services/OfflineShareService.h"
#include "platform/services/Services.h"
#include "tests/CaseName.h"
#include "tests/game/social/SocialFixture.h"

namespace vx::testing {
namespace {

// The share to one messaging app that the recruit page's messenger button starts.
class NativeShareToParticularAppTest : public SocialFixture {
  protected:
    // chooserFrames sets how long the chooser stays up, counted in engine steps; with 30, a share
    // is still under way after 29 steps.
    void Open(std::vector<std::string> installed, int chooserFrames = 1) {
        share.SetInstalledPackages(std::move(installed));
        share.SetChooserFrames(chooserFrames);
        OpenMenu();
        ASSERT_TRUE(Click(std::string(kMenuSet) + "/RecruitBtn"));
    }
    bool PressMessenger() { return Click(std::string(kRecruit) + "/WhatsappBtn"); }
    NativeShareToParticularApp* sharer() { return NativeShareToParticularApp::instance.get(); }

    // Installed while the fixture is constructed, so the service is in place before a test opens
    // the menu. The engine belongs to the base class and therefore exists already.
    OfflineShareService& share = Services::Of(engine).Install<OfflineShareService>();
};

struct InstalledCase {
    const char* name;
    std::vector<std::string> installed;
    bool shares;
};
void PrintTo(const InstalledCase& c, std::ostream* os) {
    *os << c.name;
}

class NativeShareInstalledTest : public NativeShareToParticularAppTest,
                                 public ::testing::WithParamInterface<InstalledCase> {};

TEST_P(NativeShareInstalledTest, SharesOnlyWhenTheTargetAppIsInstalled) {
    const InstalledCase& c = GetParam();
    Open(c.installed);
    ASSERT_TRUE(PressMessenger());
    EXPECT_EQ(share.shared().size(), c.shares ? 1u : 0u);
    EXPECT_EQ(Requests("share").size(), c.shares ? 1u : 0u);
    // Checked before any step runs: the flag goes up within the press itself, and only when a
    // share started. With a one-frame chooser, three steps are enough to clear it.
    EXPECT_EQ(sharer()->isProcessing, c.shares);
    engine.Step(3);
    EXPECT_FALSE(sharer()->isProcessing);
}

// The package name has to match as a whole: a longer name that begins with the target's does not
// count as installed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeShareInstalledTest,
    ::testing::Values(InstalledCase{"Installed", {"com.other", "com.whatsapp"}, true},
                      InstalledCase{"Missing", {}, false},
                      InstalledCase{"OnlyOthers", {"com.other", "com.whatsapp.beta"}, false}),
    vx::test::PrintedName());

TEST_F(NativeShareToParticularAppTest, TheChooserGetsTheChallengeForTheOneApp) {
    // Both settings are made before the page opens; the store address and the package id are
    // joined into the link that ends the text.
    engine.settings().Set("storeUrl", "https://store.test/");
    engine.settings().Set("packageId", "com.example.game");
    Open({"com.whatsapp"});
    ASSERT_TRUE(PressMessenger());
    ASSERT_EQ(share.shared().size(), 1u);
    const ShareService::Intent& sent = share.shared()[0];
    EXPECT_EQ(sent.subject, "I challenge you to beat my high score in Tessaline");
    EXPECT_EQ(sent.text,
              "Hey there! I am playing Vantorix 3D Download this game and have fun. \nCheers\n\n"
              "https://store.test/store/apps/details?id=com.example.game&hl=en");
    EXPECT_EQ(sent.package, "com.whatsapp");
    EXPECT_EQ(sent.chooserTitle, "Share your high score");
}

TEST_F(NativeShareToParticularAppTest, WithoutAStoreAddressTheTextGoesWithoutTheLink) {
    Open({"com.whatsapp"});
    ASSERT_TRUE(PressMessenger());
    ASSERT_EQ(share.shared().size(), 1u);
    EXPECT_EQ(share.shared()[0].text,
              "Hey there! I am playing Vantorix 3D Download this game and have fun. \nCheers\n\n");
    EXPECT_EQ(CountLines("the text goes without the store link"), 1);
}

TEST_F(NativeShareToParticularAppTest, AShareUnderWayBlocksTheNextUntilTheFocusIsBack) {
    // With a 30-frame chooser the focus is gone after 2 steps, the share is still busy after 2 +
    // 27 = 29, and it is over after 32. The press in between reaches the button but adds no second
    // share.
    Open({"com.whatsapp"}, 30);
    ASSERT_TRUE(PressMessenger());
    EXPECT_TRUE(sharer()->isProcessing);
    engine.Step(2);
    EXPECT_FALSE(sharer()->isFocus);
    ASSERT_TRUE(PressMessenger());
    EXPECT_EQ(share.shared().size(), 1u);
    engine.Step(27);
    EXPECT_TRUE(sharer()->isProcessing);
    engine.Step(3);
    EXPECT_TRUE(sharer()->isFocus);
    EXPECT_FALSE(sharer()->isProcessing);
    ASSERT_TRUE(PressMessenger());
    EXPECT_EQ(share.shared().size(), 2u);
}

TEST_F(NativeShareToParticularAppTest, ASwitchedOffSharerDoesNotStayBlocked) {
    Open({"com.whatsapp"}, 30);
    ASSERT_TRUE(PressMessenger());
    sharer()->gameObject()->SetActive(false);
    // 40 steps outlast the 30-frame chooser, so the focus comes back while the sharer is switched
    // off. Both flags must be right again once it is switched on, or later shares would stay
    // blocked.
    engine.Step(40);
    sharer()->gameObject()->SetActive(true);
    EXPECT_FALSE(sharer()->isProcessing);
    EXPECT_TRUE(sharer()->isFocus);
    sharer()->ShareText();
    EXPECT_EQ(share.shared().size(), 2u);
}

}  // namespace
}  // namespace vx::testing
