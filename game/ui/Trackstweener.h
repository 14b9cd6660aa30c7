#pragma once
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"

namespace vx {

class Image;

// A screen whose elements slide in from the edges and pop up when it opens; its buttons take no
// touches until the entrance is nearly over.
class Trackstweener : public Component {
  public:
    std::vector<Ref<GameObject>> movefrom_obj;  // from above
    std::vector<Ref<GameObject>> fromLeft_obj;
    std::vector<Ref<GameObject>> scalefrom_obj;
    std::vector<Ref<GameObject>> fromRight_obj;
    std::vector<Ref<GameObject>> fromDown_obj;
    std::vector<Ref<Image>> Test;
    float val = 700;

    static constexpr float kSlideTime = 0.8f;
    static constexpr float kScaleTime = 0.5f;
    static constexpr float kRayCastsBack = 0.6f;

    void OnEnable() override;
    void EnableRayCasts();

  private:
    struct Home {
        Ref<GameObject> object;
        Vector3 localPosition, localScale;
    };
    // Each element's placed pose, taken the first time the screen opens, so that an opening that
    // interrupts another slides from the same places to the same places.
    void RestoreHomes();
    void SlideIn(const std::vector<Ref<GameObject>>& list, const Vector3& offset, float firstDelay,
                 float step);
    void SetRayCasts(bool on);

    std::vector<Home> homes_;
    bool homesTaken_ = false;
};

}  // namespace vx
