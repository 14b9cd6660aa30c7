/*
 * Decides by an allow list whether an address may be opened, and builds addresses that fit that
 * list. Refusal first checks the characters of the whole address, then hands it to the checker for
 * its scheme; a returned string is the reason for refusing, and nullopt means allowed. Escape and
 * MailTo produce the form that the mail checker accepts, while Printable only serves logs. Nothing
 * here keeps state.
 */
#include "platform/services/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {

// Plain ranges rather than std::isalpha, whose answer depends on the locale.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsUnreserved(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Only `text` is lowered, so `prefix` must be given in lower case. The cast matters because
// std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Printable ASCII without the space: the rest must come escaped.
std::optional<std::string> CharsRefusal(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return "unescaped space, control or non-ASCII character";
    }
    return std::nullopt;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!IsAlpha(c) && !IsDigit(c) && c != '.' && c != '-') return false;
    return true;
}

std::optional<std::string> HttpsRefusal(std::string_view url) {
    std::string_view rest = url.substr(std::string_view("https://").size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return "malformed host";
        host = host.substr(close + 1);
        if (!host.empty() && host.front() != ':') return "malformed host";
        if (!host.empty()) host = host.substr(1);
        for (char c : host)
            if (!IsDigit(c)) return "malformed port";
        return std::nullopt;
    }
    // With "host:8080" the colon is at 4, the port is "8080" and the host becomes "host".
    if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        for (char c : host.substr(colon + 1))
            if (!IsDigit(c)) return "malformed port";
        host = host.substr(0, colon);
    }
    if (!IsHostName(host)) return "no host, or a malformed one";
    return std::nullopt;
}

// A Java-style package name: dotted identifiers, at least two.
bool IsPackageName(std::string_view id) {
    int parts = 0;
    size_t start = 0;
    // The `<=` lets a trailing dot produce one more, empty part, which is refused. For "ab.cd"
    // start goes 0, 3, 6 and the loop ends with two parts; for "a.b." it reaches 4, the size, and
    // the empty part fails.
    while (start <= id.size()) {
        const size_t dot = std::min(id.find('.', start), id.size());
        std::string_view part = id.substr(start, dot - start);
        if (part.empty() || !IsAlpha(part.front())) return false;
        for (char c : part)
            if (!IsAlpha(c) && !IsDigit(c) && c != '_') return false;
        ++parts;
        start = dot + 1;
    }
    return parts >= 2;
}

std::optional<std::string> MarketRefusal(std::string_view url) {
    constexpr std::string_view prefix = "market://details?id=";
    if (!url.starts_with(prefix)) return "only market://details?id=<package> store links";
    if (!IsPackageName(url.substr(prefix.size()))) return "malformed package identifier";
    return std::nullopt;
}

// '%', '?' and '&' are missing from the set because they carry meaning in a mailto address: an
// escape, the start of the parameters and the gap between them.
bool IsMailLocalChar(char c) {
    return IsAlpha(c) || IsDigit(c) ||
           std::string_view("!#$'*+-/=^_`{|}~.").find(c) != std::string_view::npos;
}

// Escaped text: unreserved characters, %HH and the sub-delimiters that mean nothing in a query.
std::optional<std::string> EscapedValueRefusal(std::string_view value) {
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '%') {
            // Both digits must exist: "%4" has size 2, so i + 2 reaches the end and it is refused.
            // For "%41" i moves to the last digit and the loop's own step passes it.
            if (i + 2 >= value.size() || !IsHex(value[i + 1]) || !IsHex(value[i + 2]))
                return "broken escape";
            i += 2;
        } else if (!IsUnreserved(c) &&
                   std::string_view("!$'()*,;:@/?").find(c) == std::string_view::npos) {
            return "unescaped character in subject or body";
        }
    }
    return std::nullopt;
}

std::optional<std::string> MailRefusal(std::string_view url) {
    std::string_view rest = url.substr(std::string_view("mailto:").size());
    const size_t q = rest.find('?');
    // Without a '?', q is npos and substr takes the whole rest as the address.
    std::string_view address = rest.substr(0, q);
    const size_t at = address.find('@');
    // Exactly one '@' is accepted, and not as the first character, so the text splits cleanly into
    // local part and host.
    if (at == std::string_view::npos || at == 0 ||
        address.find('@', at + 1) != std::string_view::npos)
        return "no mail address";
    for (char c : address.substr(0, at))
        if (!IsMailLocalChar(c)) return "malformed mail address";
    if (!IsHostName(address.substr(at + 1))) return "malformed mail address";
    if (q == std::string_view::npos) return std::nullopt;
    bool subject = false, body = false;
    std::string_view query = rest.substr(q + 1);
    // Each pass takes one parameter up to the next '&'. A bare '?' or a trailing '&' leaves an
    // empty parameter, which has no '=' and is refused.
    while (true) {
        const size_t amp = query.find('&');
        std::string_view param = query.substr(0, amp);
        const size_t eq = param.find('=');
        if (eq == std::string_view::npos) return "malformed mail parameter";
        std::string_view name = param.substr(0, eq);
        // An unknown name also binds to `body` here, but the next line refuses it before the flag
        // is set.
        bool& seen = name == "subject" ? subject : body;
        if ((name != "subject" && name != "body") || seen) return "only one subject and one body";
        seen = true;
        if (auto r = EscapedValueRefusal(param.substr(eq + 1))) return r;
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return std::nullopt;
}

}  // namespace

// The prefix tests must come before the checkers, which cut the scheme off by its length without
// looking at it again.
std::optional<std::string> UrlPolicy::Refusal(std::string_view url) {
    if (url.empty()) return "no address";
    if (auto r = CharsRefusal(url)) return r;
    if (StartsWithNoCase(url, "https://")) return HttpsRefusal(url);
    if (StartsWithNoCase(url, "market:")) return MarketRefusal(url);
    if (StartsWithNoCase(url, "mailto:")) return MailRefusal(url);
    return "scheme not allowed";
}

std::optional<std::string> UrlPolicy::WebPageRefusal(std::string_view url) {
    // Tested before Refusal, which would also let store links and mail through.
    if (!StartsWithNoCase(url, "https://")) return "only https:// pages";
    return Refusal(url);
}

// Works on bytes, so one UTF-8 character can become several escapes: the bytes C3 A9 give
// "%C3%A9". The result always passes EscapedValueRefusal, which MailTo depends on.
std::string UrlPolicy::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsUnreserved(c)) {
            out += c;
        } else {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            // High four bits first: a space is 0x20, giving digits 2 and 0, so "%20".
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string UrlPolicy::MailTo(std::string_view address, std::string_view subject,
                              std::string_view body) {
    std::string url = "mailto:";
    url += address;
    // The first part that is present takes '?', a later one '&'. With an empty subject the body
    // therefore follows '?' directly.
    char sep = '?';
    if (!subject.empty()) {
        url += sep;
        url += "subject=" + Escape(subject);
        sep = '&';
    }
    if (!body.empty()) {
        url += sep;
        url += "body=" + Escape(body);
    }
    return url;
}

std::string UrlPolicy::Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too, as \x5c, so a "\x" in the output always comes from this
        // function and cannot be confused with the input's own text.
        if (u <= 0x20 || u >= 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace vx
