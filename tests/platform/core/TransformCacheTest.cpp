/*
 * Compares cached world poses of transforms with poses worked out afresh from local values. The
 * helpers walk up the parent chain without touching the cache, and the comparison is bit for bit.
 * A seeded random run mixes writes, reparenting, copies and reads, and checks after every step
 * that no up-to-date pose lies below a stale one. Smaller tests pin down which transforms a write
 * or a read affects, and cover loaded scenes, copies and poses written by physics.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// World poses derived from the local values alone, level by level from the root: what every
// read gave before poses were cached. The cache must give these very numbers.
Vector3 Mul(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// Applies scale, then rotation, then translation, and hands the result to the parent. Without
// rotation, a scale of 2 and a position of 1 turn a point at 3 into 1 + 2 * 3 = 7. Floats are
// rounded at each operation, so regrouping this sum or the recursion can break the bitwise match.
Vector3 ScratchPoint(const Transform* t, Vector3 p) {
    const Vector3 local = t->localPosition() + t->localRotation() * Mul(t->localScale(), p);
    return t->parent() ? ScratchPoint(t->parent(), local) : local;
}
// A local position is a point in the parent's space, so it goes through the parent's chain and not
// through the transform's own scale and rotation.
Vector3 ScratchPosition(const Transform* t) {
    return t->parent() ? ScratchPoint(t->parent(), t->localPosition()) : t->localPosition();
}
Quaternion ScratchRotation(const Transform* t) {
    // The parent's rotation stands on the left because it acts after the local one; quaternion
    // products do not commute.
    return t->parent() ? ScratchRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 ScratchScale(const Transform* t) {
    // Multiplies axis by axis and ignores rotations in between, so under a turned, stretched
    // parent it is only an approximation, as the name lossyScale says.
    return t->parent() ? Mul(ScratchScale(t->parent()), t->localScale()) : t->localScale();
}

bool Bits(float a, float b) {
    // Stricter than ==, which treats 0 and -0 as equal and would let a sign difference pass.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool Bits(Vector3 a, Vector3 b) {
    return Bits(a.x, b.x) && Bits(a.y, b.y) && Bits(a.z, b.z);
}
bool Bits(Quaternion a, Quaternion b) {
    return Bits(a.x, b.x) && Bits(a.y, b.y) && Bits(a.z, b.z) && Bits(a.w, b.w);
}

// Reads the cached pose (which may bring it up to date) and compares it bit for bit.
::testing::AssertionResult MatchesScratch(const Transform* t) {
    // The reads come first and may refresh the cache; the scratch functions use only local values
    // and so cannot be misled by it.
    const Vector3 p = t->position(), s = t->lossyScale();
    const Quaternion q = t->rotation();
    if (Bits(p, ScratchPosition(t)) && Bits(q, ScratchRotation(t)) && Bits(s, ScratchScale(t)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << t->gameObject()->Path() << ": cached " << p << " " << q
                                         << " " << s << ", from scratch " << ScratchPosition(t)
                                         << " " << ScratchRotation(t) << " " << ScratchScale(t);
}

// Below a stale pose every pose is stale: that is what lets a write stop at a stale child.
::testing::AssertionResult StaleBelowStale(const std::vector<Transform*>& all) {
    // Looking at direct children is enough, since every transform is in the list and takes its
    // turn as the parent. It calls only stale(), not the pose getters, so the check does not
    // refresh what it inspects.
    for (const Transform* t : all)
        if (t->stale())
            for (int i = 0; i < t->childCount(); ++i)
                if (!t->GetChild(i)->stale())
                    return ::testing::AssertionFailure()
                           << t->GetChild(i)->gameObject()->Path() << " is up to date below "
                           << t->gameObject()->Path() << ", which is stale";
    return ::testing::AssertionSuccess();
}

class TransformCacheTest : public ::testing::TestWithParam<unsigned> {
  protected:
    Engine engine;
};

// A seeded run of writes, reparentings, copies and reads over a small hierarchy; after each
// step the invariant holds, and whatever is read equals the pose derived from scratch.
TEST_P(TransformCacheTest, ReadsEqualTheFromScratchPoseThroughAnySequenceOfChanges) {
    // The parameter is the seed, so a failing run can be repeated with the same build.
    std::mt19937 rng(GetParam());
    auto real = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap around.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto vec = [&](float r) { return Vector3(real(-r, r), real(-r, r), real(-r, r)); };
    auto turn = [&] { return Quaternion::Euler(vec(180)); };
    // Factors stay between 0.5 and 2 in size, so no axis collapses to zero. The uniform case uses
    // only x and thereby drops a mirrored y.
    auto scale = [&] {
        // Uniform and stretched scales, now and then a mirrored axis.
        Vector3 s(real(0.5f, 2), real(0.5f, 2), real(0.5f, 2));
        if (pick(4) == 0) s.y = -s.y;
        return pick(3) == 0 ? Vector3(s.x, s.x, s.x) : s;
    };

    std::vector<Transform*> all;
    auto make = [&](const std::string& name, Transform* parent) {
        Transform* t =
            engine.CreateObject(name, parent ? parent->gameObject() : nullptr)->transform();
        t->SetLocalPosition(vec(5));
        t->SetLocalRotation(turn());
        t->SetLocalScale(scale());
        // Everything created must be listed here, or the invariant check and the full sweeps would
        // miss it.
        all.push_back(t);
        return t;
    };
    // Two trees to move things between: R0 holds A, A holds B and C, B holds D, and R1 holds E.
    Transform* r0 = make("R0", nullptr);
    Transform* r1 = make("R1", nullptr);
    Transform* a = make("A", r0);
    Transform* b = make("B", a);
    make("C", a);
    make("D", b);
    make("E", r1);

    for (int step = 0; step < 400; ++step) {
        Transform* t = all[pick(all.size())];
        Transform* other = all[pick(all.size())];
        // 0 to 9 change something, while 10 and 11 fall to the default and read one pose. With
        // about one read in six steps, stale and fresh poses stay mixed.
        switch (pick(12)) {
            case 0:
                t->SetLocalPosition(vec(5));
                break;
            case 1:
                t->SetLocalRotation(turn());
                break;
            case 2:
                t->SetLocalScale(scale());
                break;
            case 3:
                t->SetPosition(vec(10));
                break;
            case 4:
                t->SetRotation(turn());
                break;
            case 5:
                t->Translate(vec(1), pick(2) ? Space::Self : Space::World);
                break;
            case 6:
                t->Rotate(vec(30), pick(2) ? Space::Self : Space::World);
                break;
            case 7:
                t->LookAt(*other);
                break;
            case 8:  // refused (and logged) when other lies below t
                t->SetParent(pick(5) == 0 ? nullptr : other, pick(2) == 0);
                break;
            case 9:
                // Limits growth, not the exact size: the test is made before copying, so a copy
                // with children can take the list past 24.
                if (all.size() < 24) {
                    GameObject* copy = engine.Instantiate(t->gameObject(), vec(5), turn(),
                                                          pick(2) ? other : nullptr);
                    // The copy brings its whole subtree, and each of its transforms has to be
                    // tracked.
                    for (Transform* c : copy->GetComponentsInChildren<Transform>(true))
                        all.push_back(c);
                }
                break;
            default:
                ASSERT_TRUE(MatchesScratch(t)) << "step " << step;
                break;
        }
        ASSERT_TRUE(StaleBelowStale(all)) << "step " << step;
        // True at steps 39, 79 and so on up to 399. Reading everything makes the whole hierarchy
        // fresh, so the writes that follow start from full caches; doing so at each step would
        // hide faults that need a stale pose to build up.
        if (step % 40 == 39) {
            for (const Transform* each : all) {
                ASSERT_TRUE(MatchesScratch(each)) << "step " << step;
            }
        }
    }
    // The last step has just read every pose, so this pass also shows that a repeated read returns
    // the same values.
    for (const Transform* each : all) EXPECT_TRUE(MatchesScratch(each));
}

INSTANTIATE_TEST_SUITE_P(Seeds, TransformCacheTest, ::testing::Values(1u, 2u, 3u, 4u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

TEST(TransformCache, AWriteMakesTheWholeSubtreeStaleAndAReadOnlyItsOwnChain) {
    Engine engine;
    Transform* root = engine.CreateObject("Root")->transform();
    Transform* left = engine.CreateObject("Left", root->gameObject())->transform();
    Transform* right = engine.CreateObject("Right", root->gameObject())->transform();
    Transform* leaf = engine.CreateObject("Leaf", left->gameObject())->transform();
    // Reading first is needed: only poses that are up to date can show that the write below made
    // them stale.
    for (Transform* t : {root, left, right, leaf}) EXPECT_TRUE(MatchesScratch(t));
    for (Transform* t : {root, left, right, leaf}) EXPECT_FALSE(t->stale());

    root->SetLocalPosition({1, 2, 3});
    for (Transform* t : {root, left, right, leaf}) EXPECT_TRUE(t->stale());
    // Reading the leaf needs left and root, so these three become fresh while right, off that
    // chain, stays stale.
    EXPECT_TRUE(MatchesScratch(leaf));
    EXPECT_FALSE(root->stale());
    EXPECT_FALSE(left->stale());
    EXPECT_FALSE(leaf->stale());
    EXPECT_TRUE(right->stale()) << "a read brings back only the chain it needs";

    // Brings the last stale pose up to date, so that a stale right further down could only come
    // from the write to left.
    EXPECT_TRUE(MatchesScratch(right));
    left->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(left->stale());
    EXPECT_TRUE(leaf->stale());
    EXPECT_FALSE(right->stale()) << "a sibling's write leaves it alone";
}

TEST(TransformCache, LoadedAndCopiedObjectsStartFromTheirOwnPose) {
    // Declared before the engine, so the directory is deleted only after the engine is gone.
    test::TempContent content;
    // Three levels with turns and uneven scales, so a level that is skipped or applied in the
    // wrong order changes the pose of Low.
    content.Write("scenes/Nest.json", R"({"objects": [
        {"name": "Top", "position": [1, 2, 3], "rotation": [0, 45, 0], "scale": [2, 1, 1],
         "children": [{"name": "Mid", "position": [0, 1, 4], "rotation": [30, 0, 10],
                       "children": [{"name": "Low", "position": [1, 0, 0], "scale": [1, 3, 1]}]}]}
    ]})");
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/Nest.json", "Nest"));
    GameObject* top = engine.Find("/Top");
    ASSERT_TRUE(top);
    GameObject* low = engine.Find("/Top/Mid/Low");
    ASSERT_TRUE(low);
    EXPECT_TRUE(MatchesScratch(low->transform()));

    GameObject* copy = engine.Instantiate(top, {5, 0, 0}, Quaternion::Euler(0, -30, 0), nullptr);
    for (Transform* t : copy->GetComponentsInChildren<Transform>(true))
        EXPECT_TRUE(MatchesScratch(t));
    // Low has been read already, so its cached pose must go stale through Mid when only Top
    // changes. The copy's poses must stay correct too.
    top->transform()->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(MatchesScratch(low->transform()));
    for (Transform* t : copy->GetComponentsInChildren<Transform>(true))
        EXPECT_TRUE(MatchesScratch(t)) << "the copy does not hang on its original";
}

TEST(TransformCache, PosesThePhysicsStepWritesBackReachTheChildren) {
    Engine engine;
    GameObject* crate = engine.CreateObject("Crate");
    crate->transform()->SetPosition({0, 10, 0});
    crate->AddComponent<BoxCollider>();
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    Transform* lamp = engine.CreateObject("Lamp", crate)->transform();
    lamp->SetLocalPosition({0, 1, 0.5f});
    // The spin makes the step write back rotation as well as position, and the lamp sits off the
    // crate's centre, so both reach it.
    body->SetAngularVelocity({0, 2, 1});
    // This read also fills the lamp's cache. If the physics step moved the crate without marking
    // its children stale, the later reads would return this old position.
    const Vector3 before = lamp->position();
    engine.Advance(0.5);
    EXPECT_LT(lamp->position().y, before.y - 0.5f) << "the crate fell and took the lamp along";
    EXPECT_TRUE(MatchesScratch(crate->transform()));
    EXPECT_TRUE(MatchesScratch(lamp));
}

}  // namespace
}  // namespace vx
