#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/XmlElement.h"

namespace vx {

// A parsed XML document from outside (a configuration download). Only plain documents are
// accepted: no document type declaration, no entity references beyond the five predefined ones
// and character references, no deeper nesting or larger text than the limits.
class XmlDocument {
  public:
    struct Limits {
        size_t maxBytes = 1u << 20;
        int maxDepth = 64;  // of elements, the root being 1
    };

    // The document, or nothing with `error` saying why.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string& error);
    static std::optional<XmlDocument> Parse(std::string_view text, std::string& error,
                                            const Limits& limits);

    // The document element.
    XmlElement root() const;

  private:
    explicit XmlDocument(std::shared_ptr<pugi::xml_document> document);
    std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace vx
