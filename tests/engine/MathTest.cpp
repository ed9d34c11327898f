/*
 * Checks quaternion and vector arithmetic against identities and hand-worked values. Different
 * Euler angles can describe one rotation, so the round trips compare rebuilt quaternions and not
 * the angles, while turns of the axis vectors pin down handedness and rotation order.
 */
#include <gtest/gtest.h>

#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(QuaternionTest, EulerRoundTripsThroughTheQuaternion) {
    // Includes x values beyond a quarter turn, such as 300, which equals -60, and ones close to
    // the poles, 89.5 and 271.
    const Vector3 cases[] = {{0, 0, 0},     {30, 0, 0},     {0, 45, 0},   {0, 0, 60},
                             {10, 20, 30},  {80, 190, 350}, {300, 5, 95}, {45, 270, 180},
                             {89.5f, 0, 0}, {271, 33, 12}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.eulerAngles();
        EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(back), q, 0.05f))
            << e.x << "," << e.y << "," << e.z << " -> " << back.x << "," << back.y << ","
            << back.z;
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // z turns right into up, x then leaves up... as the common engine convention does.
    const Quaternion q = Quaternion::Euler(90, 90, 0);
    // Turning about x first takes forward to down, which the y turn leaves alone; with y first,
    // forward would end up at right.
    EXPECT_TRUE(Vector3::Approximately(q * Vector3::forward(), Vector3::down()));
    const Quaternion zy = Quaternion::Euler(0, 90, 90);
    // Rz(90) takes right to up; Ry(90) keeps up.
    EXPECT_TRUE(Vector3::Approximately(zy * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(
        Vector3::Approximately(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    // With x well away from 90 the original angles themselves come back, so they can be compared
    // directly.
    const Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);
    EXPECT_NEAR(e.y, 20.0f, 1e-3f);
    EXPECT_NEAR(e.z, 30.0f, 1e-3f);
}

TEST(QuaternionTest, GimbalLockStillRoundTrips) {
    // At x = 90 the y and z turns share one axis, so 40 and 10 cannot be told apart again; only
    // the rotation as a whole is compared.
    const Quaternion q = Quaternion::Euler(90, 40, 10);
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(q.eulerAngles()), q, 0.1f));
}

TEST(QuaternionTest, InverseSlerpLookRotationAndAngleAgree) {
    const Quaternion q = Quaternion::Euler(20, 70, -15);
    EXPECT_TRUE(Quaternion::Approximately(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(50, {0, 1, 0})),
                50.0f, 1e-3f);
    const Quaternion half =
        Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
    const Vector3 dir = Vector3{1, 0.5f, -2}.normalized();
    EXPECT_TRUE(Vector3::Approximately(Quaternion::LookRotation(dir) * Vector3::forward(), dir));
    // Looking straight up runs along the usual up direction, which then cannot settle the roll;
    // forward must still come out right.
    EXPECT_TRUE(Vector3::Approximately(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(),
                                       Vector3::up()));
}

TEST(Vector3Test, BasicOperations) {
    constexpr Vector3 a{1, 2, 3};
    // Checked during compilation, so these operators have to stay constexpr.
    static_assert(a + Vector3{1, 1, 1} == Vector3{2, 3, 4});
    EXPECT_FLOAT_EQ(Vector3::Dot(a, {4, 5, 6}), 32.0f);
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ((Vector3{3, 4, 0}).magnitude(), 5.0f);
    // A zero vector has no direction, and normalizing it gives zero instead of a division by zero.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // The factor 2 is clamped to 1 and gives the end point; unclamped it would be {5, 2, -1}.
    EXPECT_EQ(Vector3::Lerp(a, {3, 2, 1}, 2.0f), (Vector3{3, 2, 1}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), (Vector3{3, 0, 0}));
    EXPECT_FLOAT_EQ(engine::Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(engine::Mathf::Repeat(370.0f, 360.0f), 10.0f);
}

}  // namespace
