#pragma once

namespace vx {

// A graphic whose opacity fade tweens can drive. A component implements it next to its
// Component base; fades find it on the animated object.
class AlphaTarget {
  public:
    virtual ~AlphaTarget();
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace vx
