/*
 * Plays a screen's entrance each time it is enabled. Touches on the listed images are switched off
 * and a delayed call is set to bring them back, then every element is returned to its recorded
 * pose, and only then do the slides and pop-ups start from there. The recorded poses live as long
 * as the component.
 */
#include "game/ui/Trackstweener.h"

#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"

namespace vx {

void Trackstweener::RestoreHomes() {
    // The first opening only records, as nothing has moved yet. An element in two lists is
    // recorded twice with the same pose, which does no harm.
    if (!homesTaken_) {
        homesTaken_ = true;
        for (const auto* list :
             {&movefrom_obj, &fromLeft_obj, &scalefrom_obj, &fromDown_obj, &fromRight_obj})
            for (const auto& e : *list)
                if (e)
                    homes_.push_back(
                        {e, e->transform()->localPosition(), e->transform()->localScale()});
        return;
    }
    for (const Home& h : homes_) {
        GameObject* g = h.object.get();
        if (!g) continue;
        // The old tween has to stop before the pose is set, or it would go on moving the element
        // away from it.
        Tweener::Stop(g);
        g->transform()->SetLocalPosition(h.localPosition);
        g->transform()->SetLocalScale(h.localScale);
    }
}

void Trackstweener::SlideIn(const std::vector<Ref<GameObject>>& list, const Vector3& offset,
                            float firstDelay, float step) {
    for (size_t k = 0; k < list.size(); ++k) {
        GameObject* g = list[k].get();
        if (!g) continue;
        // The current position is the end of the slide and the offset gives its start, so the
        // element must already be at home. An element at y 100 with offset 700 starts at 800.
        Tweener::MoveFrom(g, g->transform()->localPosition() + offset,
                          TweenOptions{}
                              .Duration(kSlideTime)
                              .Delay(firstDelay + step * static_cast<float>(k))
                              .Ease(EaseType::spring)
                              .Local());
    }
}

void Trackstweener::OnEnable() {
    SetRayCasts(false);
    CancelInvoke("EnableRayCasts");  // one left from an opening cut short would come too early
    Invoke("EnableRayCasts", kRayCastsBack);
    RestoreHomes();
    SlideIn(movefrom_obj, {0, val, 0}, 0.0f, 0.1f);
    SlideIn(fromLeft_obj, {-val, 0, 0}, 0.1f, 0.1f);
    for (size_t k = 0; k < scalefrom_obj.size(); ++k) {
        GameObject* g = scalefrom_obj[k].get();
        if (!g) continue;
        Tweener::ScaleFrom(g, Vector3::zero(),
                           TweenOptions{}
                               .Duration(kScaleTime)
                               .Delay(0.1f + 0.2f * static_cast<float>(k))
                               .Ease(EaseType::easeOutBack));
    }
    SlideIn(fromDown_obj, {0, -val, 0}, 0.1f, 0.1f);
    SlideIn(fromRight_obj, {val, 0, 0}, 0.1f, 0.2f);
}

void Trackstweener::SetRayCasts(bool on) {
    for (const auto& image : Test)
        if (image) image->raycastTarget = on;
}

void Trackstweener::EnableRayCasts() {
    SetRayCasts(true);
}

VX_REFLECT(Trackstweener) {
    t.Field("movefrom_obj", &Trackstweener::movefrom_obj);
    t.Field("fromLeft_obj", &Trackstweener::fromLeft_obj);
    t.Field("scalefrom_obj", &Trackstweener::scalefrom_obj);
    t.Field("fromRight_obj", &Trackstweener::fromRight_obj);
    t.Field("fromDown_obj", &Trackstweener::fromDown_obj);
    t.Field("Test", &Trackstweener::Test);
    t.Field("val", &Trackstweener::val);
    t.Method("EnableRayCasts", &Trackstweener::EnableRayCasts);
}

}  // namespace vx
