#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace vx {

// One element of a parsed document. It keeps its document alive, so it can be stored and read
// for the rest of the run. An empty element (a child that was not found) answers every question
// with nothing.
class XmlElement {
  public:
    XmlElement() = default;

    explicit operator bool() const { return node_ != nullptr; }
    std::string name() const;
    // The first child element of that name, or an empty element.
    XmlElement Child(std::string_view name) const;
    // Child elements in document order.
    std::vector<XmlElement> Children() const;
    bool HasAttribute(std::string_view name) const;
    // The attribute's value, or `fallback` when the element has no such attribute.
    std::string Attribute(std::string_view name, std::string_view fallback = "") const;
    // The text directly inside the element.
    std::string Text() const;

  private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace vx
