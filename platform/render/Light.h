#pragma once
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/NamedEnumCodec.h"
#include "platform/math/Color.h"

namespace vx {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::array<std::string_view, 3> names{"directional", "point", "spot"};
};
template <>
struct FieldCodec<LightType> : NamedEnumCodec<LightType> {};

// A light source; the desktop build shades with it, headless runs only keep the values.
class Light : public Component {
  public:
    LightType type = LightType::Directional;  // scene field "lightType"
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // spot, degrees
};

}  // namespace vx
