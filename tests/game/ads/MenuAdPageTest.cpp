/*
 * Checks the menu ad page alone, in a small scene built by hand. The fixture gives the ad manager
 * a picture and a link, and the page reads them when it opens, fades in and is clicked. Link
 * openings are checked through the service log, so no browser is needed.
 */
#include <gtest/gtest.h>

#include "game/ads/AdManager.h"
#include "game/ads/MenuAdPage.h"
#include "platform/core/Core.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"

namespace vx {
namespace {

// A page built in code as the menu scene has it, with the run's ad manager beside it.
class MenuAdPageTest : public ::testing::Test {
  protected:
    MenuAdPageTest() {
        ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
        // Marks the menu as already loaded so that the ad manager does not try to change scenes
        // while the tests step the engine.
        ads->IsMenuLoaded = true;  // the start flow is not under test
        ads->menuAdImg = std::make_shared<const Picture>(1, 1, std::vector<uint8_t>{1, 2, 3, 4});
        ads->MenuAdImgLink = "https://cdn.test/ad.png";
        GameObject* g = engine.CreateObject("MenuAdPage");
        GameObject* img = engine.CreateObject("MenuAdImg", g);
        image = img->AddComponent<Image>();
        // Starts fully transparent, so any alpha above zero later comes from the page's fade.
        image->color.a = 0;
        close = engine.CreateObject("CloseBtn", g);
        page = g->AddComponent<MenuAdPage>();
        page->MenuAdImg = image;
        page->CloseBtn = close;
    }
    // Keeps the log's order and includes refused links, so a test can tell a refused link from one
    // that was not tried.
    std::vector<std::string> Urls() const {
        std::vector<std::string> out;
        for (const auto& r : engine.system<ServiceLog>()->All())
            if (r.kind == "url" || r.kind == "url-refused") out.push_back(r.kind + " " + r.detail);
        return out;
    }

    Engine engine;
    AdManager* ads = nullptr;
    Image* image = nullptr;
    GameObject* close = nullptr;
    MenuAdPage* page = nullptr;
};

TEST_F(MenuAdPageTest, HiddenFromCreation) {
    EXPECT_EQ(MenuAdPage::instance.get(), page);
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(MenuAdPageTest, ShowsASecondAfterOpenAndTheCloseButtonGrowsInLater) {
    page->Open();
    EXPECT_EQ(page->shownPicture(), ads->menuAdImg);
    // One second is 60 steps: the page is still hidden after 59 and showing after 61.
    engine.Step(59);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    engine.Step(2);
    ASSERT_TRUE(page->gameObject()->activeSelf());
    engine.Step(30);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_EQ(close->transform()->localScale().x, 0.0f);
    engine.Step(60 * 2 + 30);  // 2.5 s after showing, the button starts to grow
    engine.Step(30);
    engine.Step(30);
    EXPECT_NEAR(close->transform()->localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4);
}

TEST_F(MenuAdPageTest, ClickOpensTheLinkAndClosesAndAnEmptyLinkStillCloses) {
    for (const char* link : {"https://promo.test/game", ""}) {
        ads->MenuAdLinkTo = link;
        // Shows the page directly, without the one-second wait of Open, so the loop needs no
        // steps.
        page->showMenuAd();
        page->MenuAdClick();
        EXPECT_FALSE(page->gameObject()->activeSelf()) << link;
    }
    ASSERT_EQ(Urls().size(), 2u);
    EXPECT_EQ(Urls()[0], "url https://promo.test/game");
    // rfind with position 0 is a prefix test, which leaves the rest of the refusal text free.
    EXPECT_EQ(Urls()[1].rfind("url-refused", 0), 0u);
}

}  // namespace
}  // namespace vx
