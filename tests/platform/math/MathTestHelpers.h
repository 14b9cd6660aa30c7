#pragma once
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vx::test {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

// Compares what the rotations do to the basis, so q and -q match and the check does not lean on
// Quaternion::Angle or operator==, which are under test themselves.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float tol = 1e-4f) {
    for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        Vector3 a = actual * v, e = expected * v;
        if ((a - e).magnitude() > tol)
            return ::testing::AssertionFailure()
                   << actual << " maps " << v << " to " << a << ", expected " << expected
                   << " which maps it to " << e;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vx::test
