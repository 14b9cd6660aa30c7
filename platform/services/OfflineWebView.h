#pragma once
#include <vector>

#include "platform/services/WebView.h"

namespace vx {

// The web-view panels of headless and desktop runs: nothing is loaded or drawn; what would be
// showing is kept as state, toasts in order.
class OfflineWebView : public WebView {
  public:
    explicit OfflineWebView(Engine& engine);

    void ShowMoreGames() override;
    void HideMoreGames() override;
    bool isShowingMoreGames() const override { return moreGames_; }
    void ShowToast(const std::string& message) override;
    void PreloadExitPage(const std::string& url) override;
    const std::string& exitPage() const override { return exitPage_; }
    bool ShowExitPage() override;
    void HideExitPage() override;
    bool isShowingExitPage() const override { return showingExit_; }

    const std::vector<std::string>& toasts() const { return toasts_; }

  private:
    bool moreGames_ = false;
    bool showingExit_ = false;
    std::string exitPage_;
    std::vector<std::string> toasts_;
};

}  // namespace vx
