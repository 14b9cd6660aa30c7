#include "platform/services/WebView.h"

namespace vx {

WebView::~WebView() = default;

}  // namespace vx
