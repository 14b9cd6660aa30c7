/*
 * Checks sharing text to a named package. A share is refused unless the package is in the
 * installed list, which comes from a setting or from SetInstalledPackages. An accepted share takes
 * the focus from the application at once and gives it back after a set number of frames, and
 * FocusWatcher records the changes that components hear.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/services/Application.h"
#include "platform/services/OfflineShareService.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

class FocusWatcher : public Component {
  public:
    std::vector<bool> changes;
    void OnApplicationFocus(bool focus) override { changes.push_back(focus); }
};
VX_REFLECT(FocusWatcher) {}

ShareService::Intent ToWhatsApp() {
    return {"I challenge you", "Play this!", "com.whatsapp", "Share your high score"};
}

TEST(OfflineShareServiceTest, NothingIsInstalledByDefault) {
    Engine engine;
    ShareService& share = Services::Of(engine).share();
    EXPECT_TRUE(share.InstalledPackages().empty());
    EXPECT_FALSE(share.IsInstalled("com.whatsapp"));
    // The refusal is told by the return value straight away, and it leaves the only log entry: the
    // two queries above record nothing.
    EXPECT_FALSE(share.ShareText(ToWhatsApp()));
    ASSERT_EQ(engine.system<ServiceLog>()->All().size(), 1u);
    EXPECT_EQ(engine.system<ServiceLog>()->All()[0].detail,
              "refused: com.whatsapp is not installed");
}

TEST(OfflineShareServiceTest, InstalledPackagesComeFromTheSettings) {
    EngineConfig config;
    // Spaces around a name are trimmed and the empty piece after the last comma is dropped, which
    // leaves two names.
    config.settingsOverrides = {{"installedPackages", " com.whatsapp , com.example.mail,"}};
    Engine engine(config);
    ShareService& share = Services::Of(engine).share();
    EXPECT_EQ(share.InstalledPackages(),
              (std::vector<std::string>{"com.whatsapp", "com.example.mail"}));
    EXPECT_TRUE(share.IsInstalled("com.whatsapp"));
}

TEST(OfflineShareServiceTest, ChooserTakesTheFocusAndGivesItBack) {
    Engine engine;
    auto& share = Services::Of(engine).Install<OfflineShareService>();
    share.SetInstalledPackages({"com.whatsapp"});
    share.SetChooserFrames(3);
    auto* watcher = engine.CreateObject("Sharer")->AddComponent<FocusWatcher>();
    engine.Step();
    ASSERT_TRUE(share.ShareText(ToWhatsApp()));
    // The application loses the focus inside ShareText, but the watcher hears of it on the next
    // step.
    EXPECT_FALSE(Services::Of(engine).application().hasFocus());
    engine.Step();
    EXPECT_EQ(watcher->changes, std::vector<bool>{false});
    // The chooser is set to three frames, so by the end of these steps the focus has come back and
    // the watcher has been told.
    engine.Step(3);
    EXPECT_EQ(watcher->changes, (std::vector<bool>{false, true}));
    ASSERT_EQ(share.shared().size(), 1u);
    EXPECT_EQ(share.shared()[0].text, "Play this!");
    EXPECT_EQ(share.shared()[0].chooserTitle, "Share your high score");
}

}  // namespace
}  // namespace vx
