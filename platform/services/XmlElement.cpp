/*
 * Answers questions about an element by rebuilding a pugixml handle from the stored node pointer
 * on each call. Elements found this way take a share of the same document, so they don't depend on
 * their parent object. Names are copied into strings first because pugixml needs them
 * null-terminated.
 */
#include "platform/services/XmlElement.h"

#include <pugixml.hpp>

namespace vx {

std::string XmlElement::name() const {
    return pugi::xml_node(node_).name();
}

XmlElement XmlElement::Child(std::string_view name) const {
    if (!node_) return {};
    const pugi::xml_node found = pugi::xml_node(node_).child(std::string(name).c_str());
    if (!found) return {};
    return XmlElement(document_, found.internal_object());
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    // Text and CDATA nodes are passed over.
    for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            out.push_back(XmlElement(document_, c.internal_object()));
    return out;
}

bool XmlElement::HasAttribute(std::string_view name) const {
    return node_ && pugi::xml_node(node_).attribute(std::string(name).c_str());
}

std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
    if (!node_) return std::string(fallback);
    const pugi::xml_attribute a = pugi::xml_node(node_).attribute(std::string(name).c_str());
    // An attribute that is present but empty gives "", not the fallback.
    return a ? std::string(a.value()) : std::string(fallback);
}

std::string XmlElement::Text() const {
    // pugixml returns the first text or CDATA child only: <a>x<b/>y</a> gives "x".
    return node_ ? std::string(pugi::xml_node(node_).text().get()) : std::string();
}

}  // namespace vx
