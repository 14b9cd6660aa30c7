#pragma once
#include <iosfwd>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace vx {

// 4x4 matrix acting on column vectors (p' = M * p), stored column-major: element (row, col) is
// m[col * 4 + row], so m can be uploaded to OpenGL-style APIs unchanged and m[12..14] is the
// translation. Default-constructed matrices are the identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();

    // Indices 0..3; anything else throws std::out_of_range. Hot loops can use m directly.
    float& operator()(int row, int col);
    float operator()(int row, int col) const;
    const float* data() const { return m; }

    Vector4 GetColumn(int col) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int col, Vector4 v);
    void SetRow(int row, Vector4 v);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);

    // Projection in the OpenGL convention: view space is right-handed looking down -Z, clip z
    // maps near to -1 and far to +1. Build the view with WorldToCamera, which flips our +Z
    // forward world into that. Degenerate parameters (fov outside (0, 180), aspect 0,
    // near == far, non-finite values) give the identity.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Orthographic counterpart of Perspective; degenerate extents give the identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // View matrix of a camera at position with rotation (it looks along rotation * forward),
    // in the -Z-forward view space that Perspective and Ortho expect.
    static Matrix4x4 WorldToCamera(Vector3 position, Quaternion rotation);

    // Zero matrix for singular (or numerically singular) matrices.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full transform with perspective divide; a point mapping to w == 0 comes back undivided.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: ignores the bottom row, so it is faster but wrong for projections.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Rotation and scale only, for directions.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// Approximate, column by column like Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace vx
