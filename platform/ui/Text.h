/*
 * Declares a text label as a Graphic with a string, a font size and an alignment, and gives the
 * nine alignments the names by which they are read as field values.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/core/NamedEnumCodec.h"
#include "platform/ui/Graphic.h"

namespace vx {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<TextAnchor> {
    // Kept in the order of the enumerators: MiddleCenter has the value 4 and its name is names[4].
    static constexpr std::array<std::string_view, 9> names{
        "upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
        "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
};
template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor, NameMatch::AnyCase> {};

// A text label. Drawing belongs to the desktop build; headless runs keep the values.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace vx
