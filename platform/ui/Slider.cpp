/*
 * Keeps a number inside a range and maps pointer positions onto it. Pointer input becomes a 0..1
 * fraction, then a value, and SetValue constrains it and notifies on a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/ui/UIRect.h"

namespace vx {

VX_REFLECT(Slider) {
    t.Base<Selectable>();
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("onValueChanged", &Slider::onValueChanged);
    Slider::DescribeFields(t);
}

void Slider::DescribeFields(TypeBuilder<Slider>& t) {
    t.Field("value", &Slider::value_);
}

float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (!wholeNumbers) return v;
    v = Mathf::Round(v);
    // Rounding may step past a fractional end of the range.
    if (v < lo) v = std::ceil(lo);
    if (v > hi) v = std::floor(hi);
    return v;
}

void Slider::SetValue(float v) {
    const float before = value();
    value_ = Constrain(v);
    if (value_ != before) Fire(onValueChanged, Arg(value_));
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (minValue == maxValue) return 0;
    // The signs cancel in a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::Awake() {
    value_ = Constrain(value_);
}

void Slider::FollowPointer(const PointerEvent& e) {
    const UIRect* r = rectTransform();
    // Presses by script carry no position and must leave the value as it is.
    if (!e.hasPosition || !r) return;
    const Rect s = r->ScreenRect();
    if (s.width <= 0) return;
    SetNormalizedValue((e.position.x - s.x) / s.width);
}

}  // namespace vx
