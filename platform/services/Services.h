#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/services/Service.h"

namespace vx {

class AdService;
class Application;
class CoinsPopUp;
class GameServices;
class MoreGamesList;
class NotificationService;
class ShareService;
class SocialPanel;
class UrlOpener;
class WebClient;
class WebView;

// The run's phone and web services. Each one is an interface whose offline implementation is
// made on first use; a phone build or a test installs another in its place. Game code reaches
// them as Services::Of(engine()).ads() and so on.
class Services : public EngineSystem {
  public:
    static Services& Of(Engine& engine);

    Application& application();
    UrlOpener& urls();
    AdService& ads();
    WebClient& web();
    ShareService& share();
    NotificationService& notifications();
    GameServices& gameServices();
    WebView& webView();
    MoreGamesList& moreGames();
    CoinsPopUp& coinsPopUp();
    SocialPanel& socialPanel();

    // Puts an implementation in its interface's place (Impl::Interface), dropping the one
    // before and whatever it had pending; returns it for the caller to script. Not to be called
    // from inside the service it replaces.
    template <class Impl, class... Args>
    Impl& Install(Args&&... args) {
        auto made = std::make_unique<Impl>(*engine_, std::forward<Args>(args)...);
        Impl& ref = *made;
        Put(typeid(typename Impl::Interface), std::move(made));
        return ref;
    }

    void Input() override;
    void EndFrame() override;

  private:
    // The service in I's place, made as Offline on first use.
    template <class I, class Offline>
    I& Get() {
        if (Service* s = Find(typeid(I))) return static_cast<I&>(*s);
        return static_cast<I&>(Put(typeid(I), std::make_unique<Offline>(*engine_)));
    }
    Service* Find(std::type_index type) const;
    Service& Put(std::type_index type, std::unique_ptr<Service> service);

    // In order of first use, which is the order they are polled in.
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> slots_;
};

}  // namespace vx
