/*
 * These tests build small hierarchies in an engine that the fixture creates afresh for a test, and
 * check how local values, parents and world values determine one another. World values are worked
 * out by hand: a local point is scaled, then turned, then moved by its own transform, and the
 * result goes through the parent in the same way. Setters for world values are checked in reverse,
 * by the local values they leave behind. No engine step is run, so changes to pose, parent and
 * active state have to be readable as soon as the call returns.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

using test::Near;
using test::SameRotation;

class TransformTest : public ::testing::Test {
  protected:
    // A null parent makes a root object. The transform is reached through the object the engine
    // created, so tests hold the pointer without deleting it and use it while the fixture's engine
    // is alive.
    Transform* Make(const std::string& name, Transform* parent = nullptr) {
        return engine.CreateObject(name, parent ? parent->gameObject() : nullptr)->transform();
    }
    Engine engine;
};

TEST_F(TransformTest, ChildWorldPoseFollowsARotatedScaledParent) {
    Transform* parent = Make("Parent");
    parent->SetLocalPosition(Vector3(10, 0, 0));
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));  // +x turns to -z
    parent->SetLocalScale(Vector3(2, 2, 2));
    Transform* child = Make("Child", parent);
    // Traced outwards: (1, 0, 0) is scaled by the parent to (2, 0, 0), turned to (0, 0, -2), then
    // moved by (10, 0, 0) to (10, 0, -2). The two turns of 90 degrees add up to 180, which points
    // forward at -z.
    child->SetLocalPosition(Vector3(1, 0, 0));
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(child->position(), Vector3(10, 0, -2)));
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(Near(child->lossyScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(child->forward(), Vector3(0, 0, -1)));

    // The world setter has to undo the parent: (10, 4, 0) less the parent's position is (0, 4, 0),
    // a turn about y leaves that alone, and dividing by the scale of 2 gives (0, 2, 0).
    child->SetPosition(Vector3(10, 4, 0));
    EXPECT_TRUE(Near(child->localPosition(), Vector3(0, 2, 0)));
    child->SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(SameRotation(child->localRotation(), Quaternion::identity()));
    // A world yaw of 270 under a parent at 90 leaves 180 locally. The tolerance is wider because
    // the comparison is in degrees, recovered from a rotation.
    child->SetEulerAngles(Vector3(0, 270, 0));
    EXPECT_TRUE(Near(child->localEulerAngles(), Vector3(0, 180, 0), 1e-3f));
}

TEST_F(TransformTest, PointsGoThroughEachLevelUnderNonUniformScale) {
    // A child turned inside a parent stretched along x: the stretch applies in the parent's
    // frame, after the child's turn.
    Transform* parent = Make("Parent");
    parent->SetLocalScale(Vector3(2, 1, 1));
    Transform* child = Make("Child", parent);
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The child's turn sends +x to -z, which the parent does not stretch, so the length stays 1.
    // It sends +z to +x, which the parent doubles. Applying the stretch before the turn would swap
    // the two results.
    EXPECT_TRUE(Near(child->TransformPoint(Vector3(1, 0, 0)), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(child->TransformPoint(Vector3(0, 0, 1)), Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(child->TransformVector(Vector3(0, 0, 1)), Vector3(2, 0, 0)));
    // A direction takes the turns but not the scale, so it keeps length 1 where the vector above
    // came out as 2.
    EXPECT_TRUE(Near(child->TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0)));

    parent->SetLocalPosition(Vector3(3, -1, 5));
    parent->SetLocalRotation(Quaternion::Euler(10, 40, -20));
    child->SetLocalPosition(Vector3(0.5f, 1, -2));
    child->SetLocalScale(Vector3(1, 3, 0.5f));
    // With turns, offsets and uneven scales on both levels, two things must hold: the inverse
    // undoes the forward mapping, and undoing just the parent leaves the child's own step, which
    // is position + rotation * (scale * p).
    for (Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0, 0.25f), Vector3::zero()}) {
        EXPECT_TRUE(Near(child->InverseTransformPoint(child->TransformPoint(p)), p, 1e-3f)) << p;
        EXPECT_TRUE(Near(parent->InverseTransformPoint(child->TransformPoint(p)),
                         child->localPosition() +
                             child->localRotation() * Vector3::Scale(child->localScale(), p),
                         1e-3f))
            << p;
    }
    // Scaling and turning leave the zero point where it is, so the child's origin must land on its
    // world position.
    EXPECT_TRUE(Near(child->TransformPoint(Vector3::zero()), child->position()));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform* holder = Make("Holder");
    holder->SetLocalPosition(Vector3(0, 5, 0));
    holder->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    holder->SetLocalScale(Vector3(2, 2, 2));
    Transform* t = Make("Item");
    t->SetLocalPosition(Vector3(1, 0, 0));
    t->SetLocalRotation(Quaternion::Euler(0, 45, 0));

    // To stay in place the local values are recomputed. The offset (1, -5, 0) from the holder is
    // turned back to (0, -5, 1) and halved to (0, -2.5, 0.5), and the local scale becomes 1 / 2.
    t->SetParent(holder);  // world pose stays, as engines do by default
    EXPECT_EQ(t->parent(), holder);
    EXPECT_TRUE(Near(t->position(), Vector3(1, 0, 0)));
    EXPECT_TRUE(SameRotation(t->rotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(Near(t->lossyScale(), Vector3::one()));
    EXPECT_TRUE(Near(t->localScale(), Vector3(0.5f, 0.5f, 0.5f)));

    // The values computed under the holder are now read as world values, so the item moves to (0,
    // -2.5, 0.5) and keeps its half scale.
    t->SetParent(nullptr, false);  // local values stay, so the world pose changes
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_TRUE(Near(t->position(), t->localPosition()));
    EXPECT_TRUE(Near(t->localScale(), Vector3(0.5f, 0.5f, 0.5f)));

    t->SetLocalPosition(Vector3(1, 0, 0));
    // This time the holder acts on the untouched local position: (1, 0, 0) doubles to (2, 0, 0),
    // turns to (0, 0, -2) and is lifted by 5.
    t->SetParent(holder, false);
    EXPECT_TRUE(Near(t->position(), Vector3(0, 5, -2)));
}

TEST_F(TransformTest, ParentCannotBecomeItsOwnDescendant) {
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    Transform* c = Make("C", b);
    // Empties the log of earlier messages, so that the count below covers the refused call alone.
    engine.log().TakeNew();
    // A is already above C, so this link would close a loop A-B-C-A, and walks towards the root
    // would not end. The call is refused with one log message and leaves the hierarchy as it was.
    a->SetParent(c);
    EXPECT_EQ(engine.log().TakeNew().size(), 1u);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesTheChild) {
    Transform* off = Make("Off");
    off->gameObject()->SetActive(false);
    Transform* t = Make("T");
    // The object's own flag stays set and its effective state follows the ancestors. That is why
    // moving it back to the root makes it active again without a call to SetActive.
    t->SetParent(off);
    EXPECT_FALSE(t->gameObject()->activeInHierarchy());
    EXPECT_TRUE(t->gameObject()->activeSelf());
    t->SetParent(nullptr);
    EXPECT_TRUE(t->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine.Find("/T"), t->gameObject());
}

TEST_F(TransformTest, MovesAndTurnsInItsOwnSpaceOrTheWorlds) {
    Transform* t = Make("T");
    t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Without a space argument the offset is in the object's own axes, and (0, 0, 1) turned by 90
    // degrees about y is (1, 0, 0). The world offset that follows is added as it stands.
    t->Translate(Vector3(0, 0, 1));  // its own forward is the world's right
    EXPECT_TRUE(Near(t->position(), Vector3(1, 0, 0)));
    t->Translate(Vector3(0, 0, 1), Space::World);
    EXPECT_TRUE(Near(t->position(), Vector3(1, 0, 1)));

    // The rotation is set again before each variant so that both start from the same yaw of 90
    // degrees.
    t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    t->Rotate(Vector3(90, 0, 0));  // pitch about its own right axis
    EXPECT_TRUE(Near(t->forward(), Vector3(0, -1, 0)));
    t->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Forward already lies along the world's x axis, so this turn cannot move it. Up goes from y
    // to z instead, which tells this case apart from the pitch above.
    t->Rotate(Vector3(90, 0, 0), Space::World);  // about the world's x axis
    EXPECT_TRUE(Near(t->forward(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Near(t->up(), Vector3(0, 0, 1)));
    t->Rotate(Vector3::up(), 90);  // its up is the world's z: forward turns from x to y
    EXPECT_TRUE(Near(t->forward(), Vector3(0, 1, 0), 1e-3f));
}

TEST_F(TransformTest, LookAtTurnsTheForwardAxisToTheTarget) {
    Transform* holder = Make("Holder");
    // The turned holder shows that LookAt aims in world space: to face +z the child needs a local
    // yaw of -30, and writing the world rotation straight into the local one would be 30 degrees
    // off.
    holder->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    Transform* t = Make("T", holder);
    t->SetPosition(Vector3(1, 1, 1));
    t->LookAt(Vector3(1, 1, 6));
    EXPECT_TRUE(Near(t->forward(), Vector3(0, 0, 1)));
    EXPECT_TRUE(Near(t->up(), Vector3(0, 1, 0)));
    t->LookAt(Vector3(1, 1, 1));  // onto itself: no change, no NaN
    EXPECT_TRUE(Near(t->forward(), Vector3(0, 0, 1)));
}

TEST_F(TransformTest, ChildrenAreReachedByIndexAndByPath) {
    Transform* root = Make("Root");
    Transform* a = Make("A", root);
    Transform* b = Make("B", root);
    Transform* deep = Make("Deep", b);
    EXPECT_EQ(root->childCount(), 2);
    // Children are indexed from 0 in the order they were attached here, and an index outside the
    // range gives null at both ends.
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("A"), a);
    // A slash goes down one level from the transform the search starts at, so the path leaves out
    // Root itself, whereas Path() below starts at the top of the hierarchy.
    EXPECT_EQ(root->Find("B/Deep"), deep);
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_EQ(root->Find("Deep"), nullptr);  // direct children only, as engines do
    EXPECT_EQ(deep->gameObject()->Path(), "/Root/B/Deep");
}

}  // namespace
}  // namespace vx
