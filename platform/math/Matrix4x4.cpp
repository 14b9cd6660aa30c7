/*
 * Builds, combines and inverts 4x4 transforms held as sixteen floats in column order. The builders
 * fill in entries on top of the default identity, or of zero() where its diagonal would get in the
 * way. WorldToCamera produces a view space facing -Z and Perspective or Ortho maps that to clip
 * space, so the combined matrix is projection * view. determinant() and inverse() share one set of
 * 2x2 minors.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace vx {

namespace {

void CheckIndex(int i) {
    // This also stops an index that would stay inside m but hit the wrong element: (4, 0) would
    // land on m[4], which is row 0 of column 1.
    if (i < 0 || i > 3) throw std::out_of_range("Matrix4x4 index out of range");
}

}  // namespace

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
}

float& Matrix4x4::operator()(int row, int col) {
    CheckIndex(row);
    CheckIndex(col);
    return m[col * 4 + row];
}

float Matrix4x4::operator()(int row, int col) const {
    return const_cast<Matrix4x4&>(*this)(row, col);
}

Vector4 Matrix4x4::GetColumn(int col) const {
    CheckIndex(col);
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    CheckIndex(row);
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    CheckIndex(col);
    for (int r = 0; r < 4; ++r) m[col * 4 + r] = v[r];
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    CheckIndex(row);
    for (int c = 0; c < 4; ++c) m[c * 4 + row] = v[c];
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formulas below hold for unit quaternions; a zero or non-finite one becomes the identity
    // here. For 90 degrees about Y, yy and wy are both 0.5, so column 2 becomes (1, 0, 0) and
    // forward turns to right.
    q = q.normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = 1.0f - 2.0f * (yy + zz);
    r.m[1] = 2.0f * (xy + wz);
    r.m[2] = 2.0f * (xz - wy);
    r.m[4] = 2.0f * (xy - wz);
    r.m[5] = 1.0f - 2.0f * (xx + zz);
    r.m[6] = 2.0f * (yz + wx);
    r.m[8] = 2.0f * (xz + wy);
    r.m[9] = 2.0f * (yz - wx);
    r.m[10] = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 r = Rotate(rot);
    // Scaling the columns of the rotation equals Rotate * Scale without a full product; scaling
    // its rows instead would apply the scale after the rotation.
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= scale.x;
        r.m[4 + i] *= scale.y;
        r.m[8 + i] *= scale.z;
    }
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    if (!std::isfinite(fovYDeg) || !std::isfinite(aspect) || !std::isfinite(zNear) ||
        !std::isfinite(zFar) || !(fovYDeg > 0.0f && fovYDeg < 180.0f) || aspect == 0.0f ||
        zNear == zFar)
        return identity();
    float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r = zero();
    r.m[0] = f / aspect;
    r.m[5] = f;
    // With near 1 and far 3, m[10] is -2 and m[14] is -3. After the divide by w, z = -1 gives -1 /
    // 1 = -1 and z = -3 gives 3 / 3 = 1.
    r.m[10] = (zFar + zNear) / (zNear - zFar);
    // Makes w equal -z, the depth in front of the camera, for the later divide. Starting from
    // zero() matters, since the identity's m[15] would add 1 to it.
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) ||
        !std::isfinite(top) || !std::isfinite(zNear) || !std::isfinite(zFar) || left == right ||
        bottom == top || zNear == zFar)
        return identity();
    Matrix4x4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    // w stays 1, so depth is linear: near 1 and far 3 give -z - 2, which is -1 at z = -1 and 1 at
    // z = -3.
    r.m[10] = -2.0f / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::WorldToCamera(Vector3 position, Quaternion rotation) {
    // Inverse of the rigid camera transform, then negate the view z row so that the camera's
    // forward becomes -Z.
    Matrix4x4 r = Rotate(Quaternion::Inverse(rotation.normalized())) * Translate(-position);
    // The row includes its translation entry, so positions flip along with directions: for an
    // unrotated camera at z = -5, the world origin ends up at view z = -5.
    for (int c = 0; c < 4; ++c) r.m[c * 4 + 2] = -r.m[c * 4 + 2];
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[col * 4 + row] = m[row * 4 + col];
    return r;
}

namespace {

// 2x2 minors of the top two and bottom two rows (Laplace expansion), in double so that
// projection matrices with a large far/near ratio still invert cleanly.
struct Minors {
    // s holds the minors of rows 0 and 1, c those of rows 2 and 3, both over the column pairs 01,
    // 02, 03, 12, 13, 23. inverse() relies on this order.
    double s[6];
    double c[6];
    double det;
};

Minors ComputeMinors(const Matrix4x4& mat) {
    auto a = [&mat](int r, int c) { return static_cast<double>(mat.m[c * 4 + r]); };
    Minors n{};
    n.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each s[i] meets c[5 - i], the minor over the two columns it leaves out.
    n.det = n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] -
            n.s[4] * n.c[1] + n.s[5] * n.c[0];
    return n;
}

}  // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(ComputeMinors(*this).det);
}

Matrix4x4 Matrix4x4::inverse() const {
    Minors n = ComputeMinors(*this);
    // |det| relative to the product of column lengths (Hadamard's bound) is scale-free, so
    // tiny but well-conditioned matrices still invert while rank-deficient ones whose det is
    // only rounding noise do not.
    double bound = 1.0;
    for (int c = 0; c < 4; ++c) bound *= static_cast<double>(GetColumn(c).magnitude());
    if (n.det == 0.0 || !std::isfinite(n.det) || std::fabs(n.det) < 1e-10 * bound) return zero();

    auto a = [this](int r, int c) { return static_cast<double>(m[c * 4 + r]); };
    const double* s = n.s;
    const double* k = n.c;
    double inv[4][4];
    // These are transposed cofactors: inv[r][c] leaves out row c and column r of the matrix. The
    // first two columns therefore use the bottom minors k and the last two the top minors s.
    inv[0][0] = a(1, 1) * k[5] - a(1, 2) * k[4] + a(1, 3) * k[3];
    inv[0][1] = -a(0, 1) * k[5] + a(0, 2) * k[4] - a(0, 3) * k[3];
    inv[0][2] = a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3];
    inv[0][3] = -a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3];
    inv[1][0] = -a(1, 0) * k[5] + a(1, 2) * k[2] - a(1, 3) * k[1];
    inv[1][1] = a(0, 0) * k[5] - a(0, 2) * k[2] + a(0, 3) * k[1];
    inv[1][2] = -a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1];
    inv[1][3] = a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1];
    inv[2][0] = a(1, 0) * k[4] - a(1, 1) * k[2] + a(1, 3) * k[0];
    inv[2][1] = -a(0, 0) * k[4] + a(0, 1) * k[2] - a(0, 3) * k[0];
    inv[2][2] = a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0];
    inv[2][3] = -a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0];
    inv[3][0] = -a(1, 0) * k[3] + a(1, 1) * k[1] - a(1, 2) * k[0];
    inv[3][1] = a(0, 0) * k[3] - a(0, 1) * k[1] + a(0, 2) * k[0];
    inv[3][2] = -a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0];
    inv[3][3] = a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0];

    Matrix4x4 r;
    double invDet = 1.0 / n.det;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[col * 4 + row] = static_cast<float>(inv[row][col] * invDet);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 v = MultiplyPoint3x4(p);
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Affine matrices give w = 1, so the divide changes nothing. A negative w is divided by as
    // well, so a point behind a Perspective camera comes back mirrored in x and y.
    if (w == 0.0f) return v;
    return v / w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    // v.w weights the translation column: 1 moves a point, 0 leaves a direction unmoved.
    return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z +
           a.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    // Prints row by row, although m is stored by columns.
    for (int r = 0; r < 4; ++r) os << (r ? "; " : "[") << m.GetRow(r);
    return os << ']';
}

}  // namespace vx
