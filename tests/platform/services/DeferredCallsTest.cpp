/*
 * Checks a queue of calls that each wait for a number of Poll calls, with one Poll standing for
 * one frame. The cases cover order, an owner destroyed during the wait, and calls queued by a
 * running call.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/DeferredCalls.h"

namespace vx {
namespace {

TEST(DeferredCallsTest, RunsAfterItsFramesInTheOrderAsked) {
    DeferredCalls calls;
    std::vector<std::string> ran;
    calls.After(2, nullptr, [&] { ran.push_back("b"); });
    calls.After(1, nullptr, [&] { ran.push_back("a"); });
    calls.After(2, nullptr, [&] { ran.push_back("c"); });
    // A wait of 0 runs at the first Poll, like a wait of 1, and comes after "a" because it was
    // asked for later.
    calls.After(0, nullptr, [&] { ran.push_back("at least one frame"); });
    EXPECT_TRUE(ran.empty());
    calls.Poll();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "at least one frame"}));
    calls.Poll();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "at least one frame", "b", "c"}));
    EXPECT_EQ(calls.pending(), 0u);
}

TEST(DeferredCallsTest, DestroyedOwnerDropsTheCallButItSettlesAllTheSame) {
    Engine engine;
    GameObject* owner = engine.CreateObject("Owner");
    DeferredCalls calls;
    bool called = false, settled = false;
    calls.After(
        3, owner, [&] { called = true; }, [&] { settled = true; });
    engine.Destroy(owner);
    engine.Step();
    // The count goes on without the owner: two polls of three settle nothing, the third settles.
    calls.Poll();
    calls.Poll();
    EXPECT_FALSE(settled);
    calls.Poll();
    EXPECT_TRUE(settled);
    EXPECT_FALSE(called);
}

TEST(DeferredCallsTest, CallsAddedWhileRunningWaitForALaterPoll) {
    DeferredCalls calls;
    int second = 0;
    calls.After(1, nullptr, [&] { calls.After(1, nullptr, [&] { ++second; }); });
    calls.Poll();
    EXPECT_EQ(second, 0);
    calls.Poll();
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace vx
