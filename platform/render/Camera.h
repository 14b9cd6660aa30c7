#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/Ray.h"

namespace vx {

// A perspective view from its object's position along its forward axis, filling the screen
// (aspect = Screen width / height). Viewport coordinates run 0..1 from the bottom-left corner;
// screen coordinates are pixels from the same corner; z is the distance along the camera's
// forward axis (negative behind it).
class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in ascending depth

    // The first enabled camera on an active object tagged "MainCamera"; nullptr without one.
    static Camera* main();
    // Enabled cameras on active objects, in ascending depth (creation order among equals).
    static std::vector<Camera*> allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // OpenGL conventions, as Matrix4x4::Perspective and WorldToCamera build them.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at viewport (x, y) and distance z along the forward axis.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the near plane through the pixel; z of the point is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

  private:
    float ClampedFov() const;
};

}  // namespace vx
