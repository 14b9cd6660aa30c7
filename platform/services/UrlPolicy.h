#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Which addresses the game may hand to the phone: "https://" pages, store links
// "market://details?id=<package>" and "mailto:" mail whose subject and body are escaped.
// Everything else (plain http, javascript:, file:, intent:, other store paths) is refused.
class UrlPolicy {
  public:
    // Why `url` may not be opened, or nothing when it may.
    static std::optional<std::string> Refusal(std::string_view url);
    // Only "https://" addresses with a host: what a web page or web view may show.
    static std::optional<std::string> WebPageRefusal(std::string_view url);
    // Percent-escapes every byte except the unreserved ones (letters, digits, "-._~").
    static std::string Escape(std::string_view text);
    // "mailto:<address>?subject=<escaped>&body=<escaped>"; empty parts are left out.
    static std::string MailTo(std::string_view address, std::string_view subject,
                              std::string_view body);
    // For log lines: control bytes, spaces and non-ASCII bytes shown as \xNN.
    static std::string Printable(std::string_view text);
};

}  // namespace vx
