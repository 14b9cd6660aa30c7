/*
 * Tracks which web panels would be visible. The exit page takes two steps: PreloadExitPage checks
 * and stores the address, and ShowExitPage works only once one is stored.
 */
#include "platform/services/OfflineWebView.h"

#include "platform/core/Engine.h"
#include "platform/services/UrlPolicy.h"

namespace vx {

OfflineWebView::OfflineWebView(Engine& engine) : WebView(engine) {}

void OfflineWebView::ShowMoreGames() {
    moreGames_ = true;
    Record("webView", "more games");
}

void OfflineWebView::HideMoreGames() {
    moreGames_ = false;
    Record("webView", "hide more games");
}

void OfflineWebView::ShowToast(const std::string& message) {
    toasts_.push_back(message);
    Record("toast", message);
}

void OfflineWebView::PreloadExitPage(const std::string& url) {
    // A refused address leaves an earlier accepted page in place, and only its Printable form
    // reaches the log and the record.
    if (auto refusal = UrlPolicy::WebPageRefusal(url)) {
        const std::string shown = UrlPolicy::Printable(url);
        engine().log().Write("web view: exit page refused (" + *refusal + "): " + shown);
        Record("webView", "exit page refused: " + shown);
        return;
    }
    exitPage_ = url;
    Record("webView", "preload exit page " + url);
}

bool OfflineWebView::ShowExitPage() {
    // With no page stored, the caller gets false and nothing is recorded.
    if (exitPage_.empty()) return false;
    showingExit_ = true;
    Record("webView", "exit page " + exitPage_);
    return true;
}

void OfflineWebView::HideExitPage() {
    showingExit_ = false;
    Record("webView", "hide exit page");
}

}  // namespace vx
