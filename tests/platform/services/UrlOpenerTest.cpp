/*
 * Checks what the offline opener does with an address. An allowed one is added to opened() and
 * logged with the kind url; a refused one returns false, is logged as url-refused and stays out of
 * opened(). OpenMail builds a mailto address from its parts and has it opened in the same way.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/OfflineUrlOpener.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"

namespace vx {
namespace {

class UrlOpenerTest : public ::testing::Test {
  protected:
    Engine engine;
    OfflineUrlOpener& opener = Services::Of(engine).Install<OfflineUrlOpener>();
    // Reads the log afresh on every call, so a test sees the entries made so far.
    const std::vector<ServiceLog::Request>& requests() {
        return engine.system<ServiceLog>()->All();
    }
};

TEST_F(UrlOpenerTest, AllowedAddressIsPassedOnAndRecorded) {
    EXPECT_TRUE(opener.Open("market://details?id=com.example.game"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.example.game"});
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].kind, "url");
    EXPECT_EQ(requests()[0].detail, "market://details?id=com.example.game");
}

TEST_F(UrlOpenerTest, RefusedAddressIsLoggedAndNeverPassedOn) {
    // The line break at the end is written to the log as the text \x0a, so a refused address
    // cannot start a new log line.
    EXPECT_FALSE(opener.Open("javascript:alert(1)\n"));
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_TRUE(
        engine.log().Contains("url refused (unescaped space, control or non-ASCII "
                              "character): javascript:alert(1)\\x0a"));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].kind, "url-refused");
}

TEST_F(UrlOpenerTest, MailIsEscapedBeforeItGoes) {
    // The space becomes %20 and the line break %0A, which keeps subject and body within one valid
    // address.
    EXPECT_TRUE(opener.OpenMail("support@example.com", "Bug report", "It crashed\nat level 3"));
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0],
              "mailto:support@example.com?subject=Bug%20report&body=It%20crashed%0Aat%20level%203");
}

TEST_F(UrlOpenerTest, DefaultOpenerIsTheOfflineOne) {
    Engine fresh;
    UrlOpener& urls = Services::Of(fresh).urls();
    EXPECT_NE(dynamic_cast<OfflineUrlOpener*>(&urls), nullptr);
    EXPECT_FALSE(urls.Open("market://details?id="));  // the package id setting is empty offline
}

}  // namespace
}  // namespace vx
