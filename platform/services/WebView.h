#pragma once
#include <string>

#include "platform/services/Service.h"

namespace vx {

// The ready-made web-view panels: the more-games view, short toast messages and the exit page,
// which is loaded ahead so it shows at once.
class WebView : public Service {
  public:
    using Interface = WebView;
    using Service::Service;
    ~WebView() override;

    virtual void ShowMoreGames() = 0;
    virtual void HideMoreGames() = 0;
    virtual bool isShowingMoreGames() const = 0;
    virtual void ShowToast(const std::string& message) = 0;
    // Only https:// pages are loaded; anything else is refused and logged.
    virtual void PreloadExitPage(const std::string& url) = 0;
    virtual const std::string& exitPage() const = 0;
    // Shows the preloaded exit page; false when there is none.
    virtual bool ShowExitPage() = 0;
    virtual void HideExitPage() = 0;
    virtual bool isShowingExitPage() const = 0;
};

}  // namespace vx
