/*
 * Turns XML text into a shared pugixml tree by parsing it twice. The first parse leaves escapes
 * undecoded, so the checks see references as written and can refuse a foreign entity, a document
 * type or deep nesting; that tree is then dropped. The second parse decodes the escapes, and its
 * tree is the one that elements handed out by root() share. A refusal leaves its reason in the
 * caller's error string.
 */
#include "platform/services/XmlDocument.h"

#include <pugixml.hpp>

namespace vx {

namespace {

// Leaves out zero and the control characters other than tab, line feed and carriage return, the
// surrogates D800 to DFFF, and FFFE and FFFF.
bool IsXmlChar(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of a character reference "#123;" / "#x1F;" at `s` (after the '&'), or 0.
size_t CharacterReference(std::string_view s) {
    if (s.empty() || s[0] != '#') return 0;
    const bool hex = s.size() > 1 && s[1] == 'x';
    size_t i = hex ? 2 : 1;
    unsigned long value = 0;
    const size_t start = i;
    // Eight digits at most keep the value within 32 bits, so it cannot overflow. A ninth digit
    // stops the loop and then fails the test for ';'.
    for (; i < s.size() && i - start < 8; ++i) {
        const char c = s[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
    }
    // "#x41;" arrives here with start 2, i 4 and value 65, and gives 5; "#;" has no digits and
    // "#0;" names no allowed character, so both give 0.
    if (i == start || i >= s.size() || s[i] != ';' || !IsXmlChar(value)) return 0;
    return i + 1;
}

// Text as written, escapes not yet decoded: every '&' must start a reference we decode.
bool ReferencesAllowed(std::string_view text, std::string& error) {
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        std::string_view rest = text.substr(at + 1);
        bool ok = CharacterReference(rest) > 0;
        // The ';' belongs to each name, so "&ampx;" does not pass as "&amp;".
        for (std::string_view known : {"lt;", "gt;", "amp;", "apos;", "quot;"})
            ok = ok || rest.starts_with(known);
        if (!ok) {
            const std::string_view shown = text.substr(at, std::min<size_t>(16, text.size() - at));
            error = "entity or reference not accepted near \"" + std::string(shown) + "\"";
            return false;
        }
    }
    return true;
}

// One pass over the document as parsed without decoding escapes: no document type, only the
// references that are decoded, depth within the cap. Iterative, so depth costs no stack.
bool Acceptable(const pugi::xml_document& raw, int maxDepth, std::string& error) {
    pugi::xml_node n = raw.first_child();
    int depth = 1;  // of n: the children of the document are at depth 1
    while (n) {
        switch (n.type()) {
            case pugi::node_doctype:
                error = "document type declarations are not accepted";
                return false;
            case pugi::node_pcdata:
                if (!ReferencesAllowed(n.value(), error)) return false;
                break;
            case pugi::node_element:
                // Only elements are held to the cap: text inside an element at the deepest allowed
                // level has depth maxDepth + 1 and still passes.
                if (depth > maxDepth) {
                    error = "elements nested deeper than " + std::to_string(maxDepth);
                    return false;
                }
                for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                    if (!ReferencesAllowed(a.value(), error)) return false;
                break;
            // CDATA ends up here unchecked, since an '&' inside it is literal text and starts no
            // reference.
            default:
                break;
        }
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // With no children to visit, climb until a node has a next sibling. Arriving back at the
        // document means every node was seen.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == raw) return true;
        }
        if (n) n = n.next_sibling();
    }
    return true;
}

bool Load(pugi::xml_document& doc, std::string_view text, unsigned int flags, std::string& error) {
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), flags);
    if (r) return true;
    error = "malformed XML at byte " + std::to_string(r.offset) + ": " + r.description();
    return false;
}

}  // namespace

XmlDocument::XmlDocument(std::shared_ptr<pugi::xml_document> document)
    : document_(std::move(document)) {}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string& error) {
    return Parse(text, error, Limits{});
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string& error,
                                              const Limits& limits) {
    // Tested before any parsing, so an oversized text costs no tree.
    if (text.size() > limits.maxBytes) {
        error = "document larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    {
        // The block frees this first tree before the second one is built.
        pugi::xml_document raw;
        // By default pugixml skips a document type silently; parse_doctype keeps it as a node,
        // which is what lets Acceptable refuse it.
        const unsigned int flags =
            (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_doctype;
        if (!Load(raw, text, flags, error) || !Acceptable(raw, limits.maxDepth, error))
            return std::nullopt;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    if (!Load(*doc, text, pugi::parse_default, error)) return std::nullopt;
    if (!doc->document_element()) {
        error = "no document element";
        return std::nullopt;
    }
    error.clear();
    return XmlDocument(std::move(doc));
}

XmlElement XmlDocument::root() const {
    // The element takes a share of the tree, so it stays usable after this XmlDocument is gone.
    return XmlElement(document_, document_->document_element().internal_object());
}

}  // namespace vx
