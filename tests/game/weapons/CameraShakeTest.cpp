/*
 * Checks how CameraShakeNew jitters a transform and puts it back. A request writes a duration and
 * an amount, and sometimes a decrease factor; the stepped frames then run the duration down while
 * the position moves around a stored rest position. The factor stays on the component between
 * requests, so one shake can shorten the next. The rest position is taken when the component is
 * enabled, so a moved or replaced target needs a disable and enable around the change.
 */
#include "tests/game/weapons/AimFixture.h"

namespace vx {
namespace {

using testing::AimFixture;
using Source = CameraShakeNew::Source;

class CameraShakeTest : public AimFixture {
  protected:
    static constexpr const char* kCam = "/Helicopter/Rig/Camera";
    Vector3 CamPos() const { return engine.Find(kCam)->transform()->localPosition(); }
    // Frames until the camera is back at rest.
    int FramesShaking(int limit = 200) {
        // Returns the number of steps before the one that finds the camera at rest; a result equal
        // to limit means it never settled. Both conditions are checked because an offset could
        // land on the rest position while time remains.
        for (int n = 0; n < limit; ++n) {
            engine.Step();
            if (Shake()->shakeDuration == 0 && CamPos() == Shake()->originalPos) return n;
        }
        return limit;
    }
};

TEST_F(CameraShakeTest, RequestsWriteTheirRowOfTheTable) {
    const struct {
        Source source;
        float duration, amount, factorAfter;
    } cases[] = {{Source::GunShot, 0.2f, 0.01f, 3},  // keeps the factor written before
                 {Source::GrenadeImpact, 0.5f, 0.05f, 3},
                 {Source::HeavyFire, 1, 0.05f, 2}};
    for (const auto& c : cases) {
        Engine e(Config());
        LoadInto(e);
        auto* shake = CameraShakeNew::OnMainCamera();
        ASSERT_NE(shake, nullptr);
        // No request writes 3, so finding it afterwards shows that the factor was left alone.
        shake->decreaseFactor = 3;
        shake->Shake(c.source);
        EXPECT_FLOAT_EQ(shake->shakeDuration, c.duration);
        EXPECT_FLOAT_EQ(shake->shakeAmount, c.amount);
        EXPECT_FLOAT_EQ(shake->decreaseFactor, c.factorAfter);
    }
}

TEST_F(CameraShakeTest, ShakesInsideTheAmountThenRestsWhereItStarted) {
    Load();
    const Vector3 rest{0, 0.5f, -0.5f};
    ASSERT_EQ(Shake()->originalPos, rest);
    Shake()->Shake(Source::GrenadeImpact);
    int moved = 0;
    // Twenty frames at 60 per second take about 0.33 seconds, so the 0.5 second shake is still
    // running throughout.
    for (int i = 0; i < 20; ++i) {
        engine.Step();
        const float off = (CamPos() - rest).magnitude();
        EXPECT_LE(off, 0.05f + 1e-6f);
        if (off > 0) ++moved;
    }
    EXPECT_GT(moved, 15);
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(Shake()->shakeDuration, 0);
    EXPECT_EQ(CamPos(), rest);
}

TEST_F(CameraShakeTest, AHeavyShakesFactorHalvesTheNextShotShake) {
    Load();
    Shake()->Shake(Source::GunShot);
    const int alone = FramesShaking();
    EXPECT_GE(alone, 12);  // 0.2 s at 60 frames per second
    EXPECT_LE(alone, 13);

    Shake()->Shake(Source::HeavyFire);
    // The heavy shake must finish first, so that the count below covers the shot alone. Its factor
    // of 2 remains, and 0.2 seconds run out in 0.1, about 6 frames instead of 12.
    FramesShaking();
    Shake()->Shake(Source::GunShot);
    const int after = FramesShaking();
    EXPECT_GE(after, 6);  // 0.1 s
    EXPECT_LE(after, 7);
}

TEST_F(CameraShakeTest, ReEnablingTakesTheCurrentRestPosition) {
    Load();
    Shake()->SetEnabled(false);
    // Moved while disabled, so that enabling stores this as the new rest position.
    engine.Find(kCam)->transform()->SetLocalPosition({1, 2, 3});
    Shake()->SetEnabled(true);
    Shake()->Shake(Source::GunShot);
    engine.Advance(0.5);
    EXPECT_EQ(CamPos(), Vector3(1, 2, 3));
}

TEST_F(CameraShakeTest, ShakesTheChosenObjectInsteadOfItsOwn) {
    Engine e;
    GameObject* cam = e.CreateObject("Cam");
    GameObject* other = e.CreateObject("Mount");
    other->transform()->SetLocalPosition({4, 0, 0});
    auto* shake = cam->AddComponent<CameraShakeNew>();
    EXPECT_EQ(shake->camTransform.get(), cam->transform()) << "its own by default";
    shake->SetEnabled(false);
    // Swapped while disabled, so that the rest position is taken from the new target and not from
    // the camera.
    shake->camTransform = other->transform();
    shake->SetEnabled(true);
    shake->Shake(Source::HeavyFire);
    e.Step();
    EXPECT_NE(other->transform()->localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(cam->transform()->localPosition(), Vector3());
}

}  // namespace
}  // namespace vx
