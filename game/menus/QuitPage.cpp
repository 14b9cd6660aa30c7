/*
 * Shows and hides the quit page by scaling it, with quitIsShowing recording which state it is in.
 */
#include "game/menus/QuitPage.h"

#include "game/menus/PhoneRequests.h"

namespace vx {

// Begins hidden, whatever scale or flag the scene has set.
void QuitPage::Start() {
    quitIsShowing = false;
    HidePage();
}

void QuitPage::HidePage() {
    // Zero scale makes the page invisible while its object stays active.
    if (quitPage) quitPage->transform()->SetLocalScale(Vector3::zero());
    quitIsShowing = false;
}

void QuitPage::ShowPage() {
    if (quitPage) quitPage->transform()->SetLocalScale(Vector3::one());
    quitIsShowing = true;
}

// Acts as a toggle: the first call after Start shows the page, the next hides it.
void QuitPage::CheckQuit() {
    if (quitIsShowing)
        HidePage();
    else
        ShowPage();
}

void QuitPage::QuitApp() {
    PhoneRequests::Quit();
}

VX_REFLECT(QuitPage) {
    t.Field("quitPage", &QuitPage::quitPage);
    t.Field("quitIsShowing", &QuitPage::quitIsShowing);
    t.Method("HidePage", &QuitPage::HidePage);
    t.Method("ShowPage", &QuitPage::ShowPage);
    t.Method("CheckQuit", &QuitPage::CheckQuit);
    t.Method("QuitApp", &QuitPage::QuitApp);
}

}  // namespace vx
