/*
 * Maps each service interface to one live object, found by type in a small vector. An accessor
 * looks its interface up and, when the slot is missing, makes the offline implementation and
 * stores it. The frame hooks then walk the same slots in that order.
 */
#include "platform/services/Services.h"

#include "platform/core/Engine.h"
#include "platform/services/OfflineAdService.h"
#include "platform/services/OfflineApplication.h"
#include "platform/services/OfflineCoinsPopUp.h"
#include "platform/services/OfflineGameServices.h"
#include "platform/services/OfflineMoreGamesList.h"
#include "platform/services/OfflineNotificationService.h"
#include "platform/services/OfflineShareService.h"
#include "platform/services/OfflineSocialPanel.h"
#include "platform/services/OfflineUrlOpener.h"
#include "platform/services/OfflineWebView.h"
#include "platform/services/WebClient.h"

namespace vx {

// The engine must already hold a Services system, as the pointer is dereferenced directly.
Services& Services::Of(Engine& engine) {
    return *engine.system<Services>();
}

Application& Services::application() {
    return Get<Application, OfflineApplication>();
}
UrlOpener& Services::urls() {
    return Get<UrlOpener, OfflineUrlOpener>();
}
AdService& Services::ads() {
    return Get<AdService, OfflineAdService>();
}
WebClient& Services::web() {
    // WebClient is its own default: without an address or a canned answer it simply fails
    // requests.
    return Get<WebClient, WebClient>();
}
ShareService& Services::share() {
    return Get<ShareService, OfflineShareService>();
}
NotificationService& Services::notifications() {
    return Get<NotificationService, OfflineNotificationService>();
}
GameServices& Services::gameServices() {
    return Get<GameServices, OfflineGameServices>();
}
WebView& Services::webView() {
    return Get<WebView, OfflineWebView>();
}
MoreGamesList& Services::moreGames() {
    return Get<MoreGamesList, OfflineMoreGamesList>();
}
CoinsPopUp& Services::coinsPopUp() {
    return Get<CoinsPopUp, OfflineCoinsPopUp>();
}
SocialPanel& Services::socialPanel() {
    return Get<SocialPanel, OfflineSocialPanel>();
}

Service* Services::Find(std::type_index type) const {
    for (const auto& [t, s] : slots_)
        if (t == type) return s.get();
    return nullptr;
}

// Replacing keeps the slot's position, so the polling order stays the same. The reference is taken
// before the move, which empties `service`.
Service& Services::Put(std::type_index type, std::unique_ptr<Service> service) {
    Service& ref = *service;
    for (auto& [t, s] : slots_)
        if (t == type) {
            // Destroys the previous service here, so references callers kept to it dangle.
            s = std::move(service);
            return ref;
        }
    slots_.emplace_back(type, std::move(service));
    return ref;
}

// Right after input, so web answers and service outcomes are there for the frame's handlers.
void Services::Input() {
    // A service polled here may make another one on first use; index, as slots_ may grow.
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].second->Poll();
}

// Indexed like Input, since a service made during the loop may reallocate slots_.
void Services::EndFrame() {
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].second->EndFrame();
}

}  // namespace vx
