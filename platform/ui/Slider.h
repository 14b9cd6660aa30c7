#pragma once
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Selectable.h"

namespace vx {

// A horizontal slider from minValue (left) to maxValue (right). The value is always clamped to
// the range (a reversed range counts as the same range) and rounded with wholeNumbers; every
// change calls onValueChanged with the new value as the argument. A press or drag sets the
// value from the pointer's position along the slider.
class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<Binding> onValueChanged;

    float value() const { return Constrain(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    // 0..1 across the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
    void OnPointerDrag(const PointerEvent& e) override { FollowPointer(e); }
    static void DescribeFields(TypeBuilder<Slider>& t);

  private:
    float Constrain(float v) const;
    void FollowPointer(const PointerEvent& e);
    float value_ = 0;
};

}  // namespace vx
