/*
 * Checks how ObjectPath matches object names against wildcard patterns and how it looks objects up
 * by path while part of the tree is being destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scenario/ObjectPath.h"

namespace vx {
namespace {

// A star stands for a run of characters, also an empty one, and a question mark for exactly one.
// The pattern must cover the whole name and case counts. In "A*B*C" against "AxxBxxBxxC" the
// second B has to be swallowed by a star.
TEST(ObjectPathTest, NamePatternsMatchRunsAndSingleCharacters) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"Zombie*", "Zombie1_4", true},
        {"Zombie*", "Zombie", true},
        {"Zombie*", "zombie1", false},
        {"*Clone)", "QX_Bullet(Clone)", true},
        {"*(Clone)", "QX_Bullet", false},
        {"Z?mbie", "Zombie", true},
        {"Z?mbie", "Zmbie", false},
        {"*a*b*", "xaxxbx", true},
        {"*a*b", "xaxxbx", false},
        {"**", "", true},
        {"", "", true},
        {"", "A", false},
        {"A*B*C", "AxxBxxBxxC", true},
        {"A*B*C", "AxxBxxCxxD", false},
        {"Board1", "Board1", true},
        {"Board1", "Board12", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectPath::NameMatches(c.pattern, c.name), c.matches)
            << "\"" << c.pattern << "\" against \"" << c.name << "\"";
}

// No Step runs between Destroy and the checks, so lookups must skip the tree at once. Only the
// root was passed to Destroy, so Live has to look at the child's parents too.
TEST(ObjectPathTest, ObjectsUnderOneBeingDestroyedAreGone) {
    Engine engine;
    GameObject* root = engine.CreateObject("Root");
    GameObject* child = engine.CreateObject("Child", root);
    engine.CreateObject("Other");
    ASSERT_EQ(ObjectPath::Find(engine, "/Root/Child"), child);
    engine.Destroy(root);
    EXPECT_FALSE(ObjectPath::Live(child));
    EXPECT_EQ(ObjectPath::Find(engine, "/Root/Child"), nullptr);
    EXPECT_EQ(ObjectPath::Find(engine, "/Root"), nullptr);
    EXPECT_NE(ObjectPath::Find(engine, "/Other"), nullptr);
}

}  // namespace
}  // namespace vx
