/*
 * Finds the current engine's cameras and converts points between world, viewport and pixel space.
 * Going out, a point passes through the view and projection matrices; coming back, it is rebuilt
 * from the field of view's tangent, so both directions must use the same ClampedFov() and
 * aspect(). The pixel variants only add scaling by the screen size. Conversions cache nothing and
 * read the fields and transform as they stand.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"

namespace vx {

VX_REFLECT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
}

namespace {

Camera* FirstMainCamera(const Engine& e) {
    for (GameObject* g : e.FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : g->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    // Asked for many times a frame, and what it depends on changes seldom. Generations are
    // unique across engines, so one cache serves whichever engine is current.
    static uint64_t generation = 0;
    static Ref<Camera> cached;
    if (generation != e->lookupGeneration()) {
        generation = e->lookupGeneration();
        // A null result is cached too, so without a main camera the search is not repeated until
        // the generation changes.
        cached = FirstMainCamera(*e);
    }
    return cached.get();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return out;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Must be a stable sort: with a plain one, cameras of equal depth could swap places.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::aspect() const {
    // Cast before dividing, as integer division would turn 1920 / 1080 into 1.
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::ClampedFov() const {
    // Game code writes the field directly; a degenerate value must not collapse the view.
    if (!std::isfinite(fieldOfView)) return 60.0f;
    // The finite test has to come first, because clamp would let NaN through. Here 200 becomes 179
    // and -5 becomes 0.01.
    return std::clamp(fieldOfView, 0.01f, 179.0f);
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(ClampedFov(), aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::WorldToCamera(t->position(), t->rotation());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // z is the plain distance along the forward axis, not clip depth, which is what
    // ViewportToWorldPoint needs to undo the conversion.
    const float depthAlong = Vector3::Dot(world - t->position(), t->forward());
    // A point in the camera's own plane has no projection; park it at the centre.
    if (clip.w == 0) return {0.5f, 0.5f, depthAlong};
    // Maps -1..1 to 0..1: clip x 2 with w 4 gives 0.75. Behind the camera w is negative and x and
    // y come out mirrored, so check the sign of z before using them.
    return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, depthAlong};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    // Half the view's height at that distance: 60 degrees at z = 10 gives about 5.77, so viewport
    // y = 1 lies 5.77 above the axis and y = 0.5 on it.
    const float halfH = viewport.z * std::tan(ClampedFov() * Mathf::Deg2Rad * 0.5f);
    const float halfW = halfH * aspect();
    const Vector3 local{(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, viewport.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()),
            screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Taken at distance 1 so a zero near plane still gives a direction.
    const Vector3 ahead = ViewportToWorldPoint({viewport.x, viewport.y, 1});
    // Subtracts the camera position, not onNear: with a near plane at 1 the two points coincide,
    // and beyond 1 the direction would flip.
    return Ray(onNear, ahead - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace vx
