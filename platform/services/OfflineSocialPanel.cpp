/*
 * Keeps a showing flag and records each request, including a repeated show or hide.
 */
#include "platform/services/OfflineSocialPanel.h"

namespace vx {

OfflineSocialPanel::OfflineSocialPanel(Engine& engine) : SocialPanel(engine) {}

void OfflineSocialPanel::Show() {
    showing_ = true;
    Record("socialPanel", "show");
}

void OfflineSocialPanel::Hide() {
    showing_ = false;
    Record("socialPanel", "hide");
}

}  // namespace vx
