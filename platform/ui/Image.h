#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/core/NamedEnumCodec.h"
#include "platform/ui/Graphic.h"

namespace vx {

enum class ImageType { Simple, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 2> names{"simple", "filled"};
};
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType, NameMatch::AnyCase> {};

enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"horizontal", "vertical", "radial360"};
};
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod, NameMatch::AnyCase> {};

// A sprite drawn in the widget's rectangle; a filled image shows fillAmount of it (bars,
// radial cool-down rings).
class Image : public Graphic {
  public:
    using Type = ImageType;

    std::string sprite;                       // sprite name, resolved by the desktop build
    ImageType imageType = ImageType::Simple;  // "type" names the component in scene files
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount);

    void Awake() override;
    static void DescribeFields(TypeBuilder<Image>& t);

  private:
    float fillAmount_ = 1;
};

}  // namespace vx
