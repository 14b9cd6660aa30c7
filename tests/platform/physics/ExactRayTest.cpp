#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/CaseName.h"
#include "tests/platform/physics/BoxYard.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/platform/physics/ShapeDistance.h"

namespace vx {
namespace {

using test::ShapeDistance;
using test::Vec3d;

// A collider of the world under test with its reference.
struct Target {
    Collider* collider;
    Collider::WorldShape shape;
    ShapeDistance distance;
    float reach;  // no point of the shape is farther from its centre
};

float Reach(const Collider::WorldShape& s) {
    switch (s.type) {
        case Collider::ShapeType::Box:
            return s.halfExtents.magnitude();
        case Collider::ShapeType::Sphere:
            return s.radius;
        case Collider::ShapeType::Capsule:
            return 0.5f * s.height;
        case Collider::ShapeType::None:
            break;
    }
    return 0;
}

struct SampleRay {
    const char* kind;
    Vector3 origin, dir;  // dir of unit length
    float length;
    int mask;
    QueryTriggerInteraction triggers;
};

// What the reference says of one ray and one collider, with the ray length's tolerance: a ray
// must hit a shape it passes more than the tolerance into, from a start more than the tolerance
// outside, and must not report one it passes more than the tolerance beside or starts that far
// inside. In between either answer is right, as long as its distance and normal are.
struct Verdict {
    bool mustHit = false;
    bool mustMiss = false;
    bool startsInside = false;
};

class ExactRayTest : public test::PhysicsFixture {
  public:
    static constexpr double kTolerance = 1e-5;  // of the ray length

    std::vector<Target> targets;
    int failures = 0;

    void Collect() {
        world.SyncTransforms();
        targets.clear();
        for (Collider* c : engine.FindObjectsOfType<Collider>()) {
            const Collider::WorldShape s = c->worldShape();
            targets.push_back({c, s, ShapeDistance(s), Reach(s)});
        }
    }

    static bool Seen(const Target& t, const SampleRay& ray) {
        const int layer = t.collider->layer();
        const bool triggers = ray.triggers != QueryTriggerInteraction::Ignore;
        return ((static_cast<unsigned>(ray.mask) >> layer) & 1u) &&
               (triggers || !t.collider->isTrigger());
    }

    static Verdict Judge(const Target& t, const SampleRay& ray) {
        const double tol = kTolerance * ray.length;
        const Vec3d o(ray.origin), d(ray.dir);
        const double start = t.distance.At(o);
        const double lowest = t.distance.Lowest(o, d, ray.length);
        Verdict v;
        v.startsInside = start < -tol;
        v.mustMiss = lowest > tol || start < -tol;
        v.mustHit = start > tol && lowest < -tol;
        return v;
    }

    static std::string Describe(const SampleRay& ray, const Target* t) {
        std::ostringstream os;
        os.precision(9);
        os << ray.kind << " ray from " << ray.origin << " along " << ray.dir << ", length "
           << ray.length << ", mask " << ray.mask;
        if (t) os << ", collider on " << t->collider->gameObject()->Path();
        return os.str();
    }

    void Fail(const std::string& what, const SampleRay& ray, const Target* t) {
        ADD_FAILURE() << what << ": " << Describe(ray, t);
        ++failures;
    }

    // Checks both queries against the reference; returns the verdicts for the tally.
    std::vector<Verdict> Check(const SampleRay& ray) {
        const double tol = kTolerance * ray.length;
        const Vec3d o(ray.origin), d(ray.dir);
        const auto all = world.RaycastAll(ray.origin, ray.dir, ray.length, ray.mask, ray.triggers);
        RaycastHit nearest;
        const bool got =
            world.Raycast(ray.origin, ray.dir, nearest, ray.length, ray.mask, ray.triggers);
        std::vector<Verdict> verdicts;
        for (const Target& t : targets) {
            const RaycastHit* hit = nullptr;
            for (const RaycastHit& h : all)
                if (h.collider == t.collider) {
                    if (hit) Fail("reported twice", ray, &t);
                    hit = &h;
                }
            if (!Seen(t, ray)) {
                if (hit) Fail("reported though the mask or trigger setting leaves it out", ray, &t);
                continue;
            }
            const Verdict v = Judge(t, ray);
            verdicts.push_back(v);
            if (v.mustHit && !hit) Fail("missed", ray, &t);
            if (v.mustMiss && hit)
                Fail("reported at " + std::to_string(hit->distance) + " but not touched", ray, &t);
            if (!hit) continue;
            // The distance lies between the entries into the shape grown and shrunk by the
            // tolerance, the point on the surface, the normal the surface's there.
            const double slack = 1e-6 * ray.length;
            const double early = t.distance.FirstAt(o, d, ray.length, tol);
            double late = t.distance.FirstAt(o, d, ray.length, -tol);
            if (late < 0) late = ray.length;
            if (early < 0 || hit->distance < early - slack || hit->distance > late + slack)
                Fail("distance " + std::to_string(hit->distance) + " outside [" +
                         std::to_string(early) + ", " + std::to_string(late) + "]",
                     ray, &t);
            const Vec3d point(hit->point);
            if (std::fabs(t.distance.At(point)) > tol + slack)
                Fail("point off the surface by " + std::to_string(t.distance.At(point)), ray, &t);
            if (!t.distance.NormalFits(point, hit->normal, tol + slack, 1e-3))
                Fail("normal " + ::testing::PrintToString(hit->normal) + " does not fit", ray, &t);
        }
        for (size_t i = 1; i < all.size(); ++i)
            if (all[i].distance < all[i - 1].distance) Fail("all hits out of order", ray, nullptr);
        if (got != !all.empty()) Fail("closest and all hits disagree", ray, nullptr);
        if (got && !all.empty() &&
            (nearest.collider != all[0].collider || nearest.distance != all[0].distance))
            Fail("closest hit is not the first of all hits", ray, nullptr);
        return verdicts;
    }
};

// ---------------------------------------------------------------- random worlds

// 30 boxes, spheres and capsules at random poses and sizes, placed five ways: alone, stretched
// by their own scale, under a turned and stretched parent, as an offset part of a kinematic body,
// and as the shape of a floating body. Some have centres, some are triggers; layers 0 to 3.
class RandomWorldTest : public ExactRayTest, public ::testing::WithParamInterface<uint32_t> {
  public:
    Random r{GetParam()};

    float U(float a, float b) { return r.Range(a, b); }
    Vector3 U3(float a, float b) { return {U(a, b), U(a, b), U(a, b)}; }
    Quaternion Turn() { return Quaternion::Euler(U(0, 360), U(0, 360), U(0, 360)); }
    Vector3 Unit() {
        for (;;) {
            const Vector3 v = U3(-1, 1);
            if (v.sqrMagnitude() > 0.01f && v.sqrMagnitude() <= 1) return v.normalized();
        }
    }

    void Build() {
        for (int k = 0; k < 30; ++k) {
            const std::string name = "Shape" + std::to_string(k);
            GameObject* g = nullptr;
            switch ((k / 3) % 5) {
                case 0:
                case 1:
                    g = Object(name, U3(-10, 10));
                    break;
                case 2: {
                    GameObject* p = Object(name + "Parent", U3(-10, 10));
                    p->transform()->SetRotation(Turn());
                    p->transform()->SetLocalScale(U3(0.5f, 2));
                    g = engine.CreateObject(name, p);
                    g->transform()->SetLocalPosition(U3(-1, 1));
                    break;
                }
                case 3: {
                    GameObject* b = Object(name + "Body", U3(-10, 10));
                    b->transform()->SetRotation(Turn());
                    b->AddComponent<Rigidbody>()->isKinematic = true;
                    g = engine.CreateObject(name, b);
                    g->transform()->SetLocalPosition(U3(-1.5f, 1.5f));
                    break;
                }
                case 4:
                    g = Object(name, U3(-10, 10));
                    break;
            }
            g->transform()->SetRotation(Turn());
            if ((k / 3) % 5 == 1) g->transform()->SetLocalScale(U3(0.4f, 2.5f));
            Collider* c = nullptr;
            switch (k % 3) {
                case 0:
                    c = g->AddComponent<BoxCollider>();
                    static_cast<BoxCollider*>(c)->SetSize(U3(0.2f, 4));
                    break;
                case 1:
                    c = g->AddComponent<SphereCollider>();
                    static_cast<SphereCollider*>(c)->SetRadius(U(0.1f, 2));
                    break;
                case 2: {
                    auto* capsule = g->AddComponent<CapsuleCollider>();
                    capsule->SetRadius(U(0.1f, 1));
                    capsule->SetHeight(U(0, 5));
                    capsule->SetDirection((k / 3) % 3);
                    c = capsule;
                    break;
                }
            }
            if (k % 2) c->SetCenter(U3(-0.6f, 0.6f));
            c->SetIsTrigger(k % 7 == 3);
            g->layer = k % 4;
            if ((k / 3) % 5 == 4) g->AddComponent<Rigidbody>()->useGravity = false;
        }
        Collect();
    }

    // The line through the shape's centre along `dir`, moved sideways until it passes the
    // surface at `level` (its lowest distance along the line).
    Vector3 Graze(const Target& t, Vector3 dir, Vector3 side, float back, float length,
                  double level) {
        double lo = 0, hi = t.reach + 1;
        Vector3 origin;
        for (int i = 0; i < 60; ++i) {
            const double s = 0.5 * (lo + hi);
            origin = t.shape.position + side * static_cast<float>(s) - dir * back;
            if (t.distance.Lowest(Vec3d(origin), Vec3d(dir), length) < level)
                lo = s;
            else
                hi = s;
        }
        return origin;
    }

    SampleRay Next(int i) {
        static constexpr std::array<int, 3> kMasks = {PhysicsWorld::kAllLayers,
                                                      PhysicsWorld::kDefaultRaycastLayers, ~2};
        static constexpr std::array<double, 7> kOffsets = {-4, -1.5, -0.5, 0, 0.5, 1.5, 4};
        SampleRay ray{};
        ray.mask = kMasks[i % 3];
        ray.triggers =
            (i / 3) % 2 ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::UseGlobal;
        const Target& t = targets[r.Range(0, static_cast<int>(targets.size()))];
        const double offset = kOffsets[(i / 5) % kOffsets.size()];
        switch (i % 5) {
            case 0: {  // anywhere, a few along the world's axes
                ray.kind = "random";
                ray.origin = U3(-14, 14);
                ray.dir = Unit();
                if (i % 50 == 0) {
                    ray.dir = Vector3::zero();
                    ray.dir[(i / 50) % 3] = (i / 150) % 2 ? -1.0f : 1.0f;
                }
                ray.length = U(5, 40);
                break;
            }
            case 1: {  // at a shape
                ray.kind = "aimed";
                const Vector3 point = t.shape.position + Unit() * U(0, t.reach * 1.2f);
                ray.dir = Unit();
                ray.origin = point - ray.dir * U(0.5f, 15);
                ray.length = U(1, 30);
                break;
            }
            case 2: {  // past a shape's surface, a few tolerances in or out
                ray.kind = "grazing";
                ray.dir = Unit();
                const Vector3 side = Vector3::Cross(ray.dir, Unit()).normalized();
                const float back = t.reach + U(1, 10);
                ray.length = 2 * back;
                ray.origin =
                    Graze(t, ray.dir, side, back, ray.length, offset * kTolerance * ray.length);
                break;
            }
            case 3: {  // along a box's face or a capsule's side
                ray.kind = "parallel";
                const Quaternion q = t.shape.rotation;
                if (t.shape.type == Collider::ShapeType::Sphere) {
                    ray.kind = "random";
                    ray.origin = U3(-14, 14);
                    ray.dir = Unit();
                    ray.length = U(5, 40);
                    break;
                }
                const int along =
                    t.shape.type == Collider::ShapeType::Box ? r.Range(0, 3) : t.shape.direction;
                const float sign = r.Range(0, 2) ? 1.0f : -1.0f;
                float extent = 0.5f * t.shape.height;
                if (t.shape.type == Collider::ShapeType::Box) extent = t.shape.halfExtents[along];
                const float back = extent + U(0.5f, 5);
                Vector3 local;
                local[along] = -sign * back;
                const int face = (along + 1 + r.Range(0, 2)) % 3, other = 3 - along - face;
                ray.length = 2 * back;
                const float level = static_cast<float>(offset * kTolerance * ray.length);
                if (t.shape.type == Collider::ShapeType::Box) {
                    local[face] =
                        (r.Range(0, 2) ? 1.0f : -1.0f) * (t.shape.halfExtents[face] + level);
                    local[other] = U(-1.2f, 1.2f) * t.shape.halfExtents[other];
                } else {
                    const float angle = U(0, 2 * Mathf::PI);
                    local[face] = std::cos(angle) * (t.shape.radius + level);
                    local[other] = std::sin(angle) * (t.shape.radius + level);
                }
                Vector3 axis;
                axis[along] = sign;
                ray.dir = (q * axis).normalized();
                ray.origin = t.shape.position + q * local;
                break;
            }
            case 4: {  // from inside a shape
                ray.kind = "inside";
                ray.length = U(1, 20);
                ray.dir = Unit();
                ray.origin = t.shape.position;
                for (int tries = 0; tries < 100; ++tries) {
                    const Vector3 p = t.shape.position + Unit() * U(0, t.reach);
                    if (t.distance.At(Vec3d(p)) < -3 * kTolerance * ray.length) {
                        ray.origin = p;
                        break;
                    }
                }
                break;
            }
        }
        return ray;
    }
};

TEST_P(RandomWorldTest, RaysAgreeWithTheShapesDistanceFields) {
    Build();
    ASSERT_EQ(targets.size(), 30u);
    struct Tally {
        int mustHit = 0, mustMiss = 0, startsInside = 0;
    };
    std::array<Tally, 5> tally{};
    for (int i = 0; i < 1000 && failures < 20; ++i) {
        const SampleRay ray = Next(i);
        for (const Verdict& v : Check(ray)) {
            tally[i % 5].mustHit += v.mustHit;
            tally[i % 5].mustMiss += v.mustMiss;
            tally[i % 5].startsInside += v.startsInside;
        }
    }
    // Each kind of ray meets both clear hits and clear misses. The floor is loose: compilers
    // round the generated worlds differently, and one world meets exactly ten.
    for (const Tally& t : tally) {
        EXPECT_GE(t.mustHit, 5);
        EXPECT_GE(t.mustMiss, 5);
    }
    EXPECT_GT(tally[4].startsInside, 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWorldTest, ::testing::Range(1u, 11u),
                         [](const auto& info) { return "World" + std::to_string(info.param); });

// ---------------------------------------------------------------- pinned cases

struct InsideCase {
    const char* name;
    Collider::ShapeType type;
    Vector3 origin, direction;
};

void PrintTo(const InsideCase& c, std::ostream* os) {
    *os << c.name;
}

class InsideStartTest : public ExactRayTest, public ::testing::WithParamInterface<InsideCase> {};

// A ray that starts inside a shape does not report it, whichever way it leaves, and goes on to
// what lies ahead; a shot from inside a zone's box or a soldier's capsule is not stopped by it.
TEST_P(InsideStartTest, RayStartingInsideSkipsTheShapeAndFindsWhatIsAhead) {
    const InsideCase& c = GetParam();
    GameObject* around = Object("Around", {0, 0, 0});
    switch (c.type) {
        case Collider::ShapeType::Box:
            around->AddComponent<BoxCollider>()->SetSize({2, 4, 2});
            break;
        case Collider::ShapeType::Sphere:
            around->AddComponent<SphereCollider>()->SetRadius(1.5f);
            break;
        default: {
            auto* capsule = around->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.5f);
            capsule->SetHeight(4);
            break;
        }
    }
    for (Vector3 at : {Vector3(0, 0, 6), Vector3(0, 6, 0), Vector3(0, -6, 0), Vector3(6, 0, 0)})
        Box("Ahead", at);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_EQ(hit.gameObject()->name, "Ahead");
    const auto all = Physics::RaycastAll(c.origin, c.direction);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].gameObject()->name, "Ahead");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, InsideStartTest,
    ::testing::Values(
        InsideCase{"BoxCentre", Collider::ShapeType::Box, {0, 0, 0}, {0, 0, 1}},
        InsideCase{"BoxNearTheFaceItLeaves", Collider::ShapeType::Box, {0, 0, 0.999f}, {0, 0, 1}},
        InsideCase{"BoxNearTheFaceBehind", Collider::ShapeType::Box, {0, 0, -0.999f}, {0, 0, 1}},
        InsideCase{"SphereOffCentre", Collider::ShapeType::Sphere, {0.3f, 0.2f, 0.4f}, {0, 0, 1}},
        InsideCase{"CapsuleOutThroughItsCap", Collider::ShapeType::Capsule, {0, 0, 0}, {0, 1, 0}},
        InsideCase{"CapsuleFromACapOutThroughTheOther",
                   Collider::ShapeType::Capsule,
                   {0, 1.8f, 0},
                   {0, -1, 0}},
        InsideCase{
            "CapsuleOutThroughItsSide", Collider::ShapeType::Capsule, {0, 0.3f, 0.2f}, {1, 0, 0}}),
    test::PrintedName{});

// Rays along a face, exactly in its plane or a hair beside it, and along a capsule's side.
TEST_F(ExactRayTest, RaysAlongAFaceOrASideHitOnlyWhenTheyTouch) {
    Box("Crate", {0, 0, 5}, {2, 2, 2});
    GameObject* pillar = Object("Pillar", {10, 0, 5});
    auto* capsule = pillar->AddComponent<CapsuleCollider>();
    capsule->SetHeight(6);
    RaycastHit hit;
    // In the top face's plane: it touches the crate along the face, entering at its edge.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({0, 1.0001f, 0}, {0, 0, 1}, hit, 20.0f));
    ASSERT_TRUE(Physics::Raycast({0, 0.9999f, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_TRUE(test::Close(hit.normal, {0, 0, -1}, 1e-6f));
    // Beside the pillar's side, parallel to its axis: it never gets there; a hair inside, it
    // meets the lower cap just below its rim.
    EXPECT_FALSE(Physics::Raycast({10.5001f, -10, 5}, {0, 1, 0}, hit, 20.0f));
    ASSERT_TRUE(Physics::Raycast({10.4999f, -10, 5}, {0, 1, 0}, hit, 20.0f));
    EXPECT_EQ(hit.gameObject()->name, "Pillar");
    const float below = std::sqrt(0.25f - 0.4999f * 0.4999f);
    EXPECT_NEAR(hit.distance, 7.5f - below, 1e-4f);
    EXPECT_TRUE(test::Close(hit.normal, {0.4999f / 0.5f, -below / 0.5f, 0}, 1e-3f));
}

// ---------------------------------------------------------------- the benchmark's yard

// Each shot of the ray benchmark against every box, with an exact ray-box test as reference.
// Bullet's convex ray test reported the listed boxes though the shot passes beside them.
struct YardMiss {
    int ray;
    const char* wronglyHit;
    float apart;              // how far the shot passes beside it
    const char* actuallyHit;  // what it meets first, if anything
};

TEST(BoxYardTest, ShotsReportOnlyBoxesTheyTouch) {
    BoxYard yard;
    std::vector<Target> boxes;
    for (int b = 0; b < BoxYard::kBoxes; ++b) {
        Collider* c = yard.engine.Find("Box" + std::to_string(b))->GetComponent<BoxCollider>();
        const Collider::WorldShape s = c->worldShape();
        boxes.push_back({c, s, ShapeDistance(s), Reach(s)});
    }
    constexpr unsigned kShotMask = 0xD3FFFFEBu;
    for (int i = 0; i < BoxYard::kRays; ++i) {
        const auto& ray = yard.rays[i];
        const Vec3d o(ray.origin), d(ray.direction.normalized());
        const auto all = yard.world.RaycastAll(ray.origin, ray.direction, BoxYard::kRayLength,
                                               static_cast<int>(kShotMask));
        const Target* nearest = nullptr;
        double nearestAt = 0;
        size_t expected = 0;
        for (const Target& t : boxes) {
            const double at = t.distance.FirstAt(o, d, BoxYard::kRayLength, 0);
            const bool masked = !((kShotMask >> t.collider->layer()) & 1u);
            const bool seen = !masked && at > 0;  // 0: starts inside
            const bool reported = std::any_of(all.begin(), all.end(), [&](const RaycastHit& h) {
                return h.collider == t.collider;
            });
            EXPECT_EQ(reported, seen) << "ray " << i << ", " << t.collider->gameObject()->name;
            expected += seen;
            // Closest-hit rays use the default mask, which leaves out layer 2 only.
            if (t.collider->layer() != 2 && at > 0 && (!nearest || at < nearestAt)) {
                nearest = &t;
                nearestAt = at;
            }
        }
        EXPECT_EQ(all.size(), expected) << "ray " << i;
        RaycastHit hit;
        const bool got = yard.world.Raycast(ray.origin, ray.direction, hit, BoxYard::kRayLength,
                                            PhysicsWorld::kDefaultRaycastLayers);
        ASSERT_EQ(got, nearest != nullptr) << "ray " << i;
        if (!got) continue;
        EXPECT_EQ(hit.collider, nearest->collider) << "ray " << i;
        EXPECT_NEAR(hit.distance, nearestAt, 1e-4) << "ray " << i;
    }

    const YardMiss misses[] = {
        {19, "Box115", 0.00555f, nullptr},  {98, "Box147", 0.00701f, "Box265"},
        {267, "Box248", 0.00864f, nullptr}, {305, "Box246", 0.01072f, nullptr},
        {450, "Box41", 0.03412f, "Box152"}, {477, "Box159", 0.00669f, "Box44"},
        {567, "Box103", 0.00685f, nullptr}, {571, "Box246", 0.00259f, "Box0"},
        {682, "Box59", 0.13031f, "Box75"},  {781, "Box32", 0.02615f, "Box61"},
        {840, "Box27", 0.00045f, nullptr},  {903, "Box92", 0.00525f, "Box272"},
        {937, "Box53", 0.01851f, "Box24"},
    };
    for (const YardMiss& m : misses) {
        const auto& ray = yard.rays[m.ray];
        const int box = std::stoi(std::string(m.wronglyHit).substr(3));
        const double apart = boxes[box].distance.Lowest(
            Vec3d(ray.origin), Vec3d(ray.direction.normalized()), BoxYard::kRayLength);
        EXPECT_NEAR(apart, m.apart, 1e-5) << "ray " << m.ray;
        RaycastHit hit;
        const bool got = yard.world.Raycast(ray.origin, ray.direction, hit, BoxYard::kRayLength,
                                            PhysicsWorld::kDefaultRaycastLayers);
        ASSERT_EQ(got, m.actuallyHit != nullptr) << "ray " << m.ray;
        if (got) {
            EXPECT_EQ(hit.gameObject()->name, m.actuallyHit) << "ray " << m.ray;
        }
    }
}

}  // namespace
}  // namespace vx
