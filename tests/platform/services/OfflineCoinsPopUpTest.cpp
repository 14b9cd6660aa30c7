/*
 * Opens the offline coins pop-up twice and closes it once: the second amount and wording replace
 * the first, while the number of openings and the log entries add up.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/OfflineCoinsPopUp.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

TEST(OfflineCoinsPopUpTest, KeepsTheLastAmountAndWording) {
    Engine engine;
    auto& popUp = Services::Of(engine).Install<OfflineCoinsPopUp>();
    popUp.Open(50, 3);
    popUp.Open(1000, 1);
    EXPECT_TRUE(popUp.isOpen());
    EXPECT_EQ(popUp.coins(), 1000);
    EXPECT_EQ(popUp.descriptionType(), 1);
    EXPECT_EQ(popUp.opened(), 2);
    popUp.Close();
    EXPECT_FALSE(popUp.isOpen());
    const auto& requests = engine.system<ServiceLog>()->All();
    // Two openings and one close give three entries, oldest first.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, "coinsPopUp");
    EXPECT_EQ(requests[0].detail, "50 coins, description 3");
}

}  // namespace
}  // namespace vx
