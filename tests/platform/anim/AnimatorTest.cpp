/*
 * Runs a state machine loaded from JSON through its transitions, triggers, exit times and resets,
 * and then checks how faulty controller files are reported. Most tests share one graph and one
 * Animator: they set parameters or force a state, step the engine by frames of a sixtieth of a
 * second, and read the state's name and normalised time. A parameter change takes effect only in a
 * following step, so the order of setting and stepping matters. The last two tests call the
 * controller's parser and loader directly, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// No transition leaves reload, run, death or fire, so only the any-state rule or a call to Play
// gets out of them. Nothing leads to aim either, and tests enter it through Play. Only the two
// transitions between idle and shoot have a cross-fade, of 0.1 seconds or 6 frames.
constexpr const char* kGraph = R"({
  "parameters": [{"name": "animCount", "type": "int"}, {"name": "shoot", "type": "trigger"},
                 {"name": "die", "type": "trigger"}, {"name": "fire", "type": "trigger"},
                 {"name": "grounded", "type": "bool"}, {"name": "speed", "type": "float"}],
  "defaultState": "idle",
  "states": [{"name": "idle", "length": 1.0, "loop": true},
             {"name": "walk", "length": 0.5, "loop": true},
             {"name": "reload", "length": 2.0},
             {"name": "shoot", "length": 0.5},
             {"name": "death", "length": 1.0},
             {"name": "run", "length": 1.0, "loop": true},
             {"name": "aim", "length": 1.0, "loop": true},
             {"name": "fire", "length": 1.0}],
  "anyState": [{"to": "death", "conditions": [{"param": "die", "op": "trigger"}]}],
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"param": "animCount", "op": "equals", "value": 1}]},
    {"from": "idle", "to": "reload", "conditions": [{"param": "animCount", "op": "greater", "value": 1},
                                                    {"param": "animCount", "op": "less", "value": 5}]},
    {"from": "idle", "to": "shoot", "conditions": [{"param": "shoot", "op": "trigger"}], "duration": 0.1},
    {"from": "idle", "to": "run", "conditions": [{"param": "grounded", "op": "true"},
                                                 {"param": "speed", "op": "greater", "value": 2.5}]},
    {"from": "walk", "to": "idle", "conditions": [{"param": "animCount", "op": "notEquals", "value": 1}]},
    {"from": "shoot", "to": "idle", "exitTime": 1.0, "duration": 0.1},
    {"from": "aim", "to": "fire", "conditions": [{"param": "fire", "op": "trigger"}], "exitTime": 0.75}
  ]
})";

class AnimatorTest : public ::testing::Test {
  protected:
    // The graph has to be written before SetController names it. The new Animator is then in its
    // default state, idle, when a test begins.
    AnimatorTest() {
        content.Write("animators/Test.json", kGraph);
        engine = std::make_unique<Engine>(content.Config());
        anim = engine->CreateObject("Figure")->AddComponent<Animator>();
        anim->SetController("animators/Test.json");
    }
    // An animator without a usable controller reports an empty name; the placeholder makes that
    // readable in a failure message.
    std::string State() const {
        const std::string n = anim->GetCurrentAnimatorStateInfo(0).name;
        return n.empty() ? "(none)" : n;
    }
    // Time in the state divided by its length. It is not cut off at 1, so in a looping state the
    // whole part is the number of finished loops.
    float Norm() const { return anim->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    // Counts lines instead of only looking for one, so that tests can show that a repeated mistake
    // is reported once.
    size_t LogLinesWith(const std::string& fragment) const {
        const auto& lines = engine->log().Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }

    // Comes before the engine so that the temporary files are still there while the engine is
    // being destroyed.
    test::TempContent content;
    std::unique_ptr<Engine> engine;
    // Belongs to the engine's object; the fixture only borrows it.
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, NormalisedTimeFollowsScaledFramesAndKeepsGrowingPastOne) {
    ASSERT_NE(anim->runtimeController(), nullptr);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // The plain state name and the one with its layer in front are both accepted.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.idle"));
    EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(0).IsName("walk"));
    engine->Step(30);
    EXPECT_NEAR(Norm(), 0.5f, 1e-4f);
    engine->Step(60);
    EXPECT_NEAR(Norm(), 1.5f, 1e-4f);  // looping: the whole part counts loops

    anim->Play("reload");  // non-looping, length 2, no way out
    engine->SetTimeScale(0.5f);
    // 120 frames at half speed are 1 second of game time, half of the state's length of 2.
    engine->Step(120);  // 1 s of game time
    EXPECT_NEAR(Norm(), 0.5f, 1e-4f);
    engine->SetTimeScale(2.0f);
    // 150 frames at double speed add 5 seconds. The total of 6 divided by a length of 2 gives 3,
    // so even a state that does not loop keeps counting past its end.
    engine->Step(150);  // 5 s more
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("reload"));
    EXPECT_NEAR(Norm(), 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).length, 2.0f);

    engine->SetTimeScale(1.0f);
    anim->speed = 2;  // the animator's own speed multiplies the frame time
    // Playing the state that is already current restarts it: the time was at 3. At speed 2 the
    // next 30 frames count as 1 second, or half the length.
    anim->Play("reload");
    engine->Step(30);
    EXPECT_NEAR(Norm(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, IntegerConditionsPickTheState) {
    struct Case {
        int value;
        const char* state;
    };
    // Covers both edges of the open range from 1 to 5: 2 and 4 lead to reload, while 1 goes to
    // walk and 5 matches nothing. Zero and a negative value match nothing either.
    const Case cases[] = {{0, "idle"},   {1, "walk"}, {2, "reload"},
                          {4, "reload"}, {5, "idle"}, {-1, "idle"}};
    for (const Case& c : cases) {
        // Reload has no way out, so each case has to be put back to idle by force or it would
        // start where the last one ended.
        anim->Play("idle");
        anim->SetInteger("animCount", c.value);
        EXPECT_EQ(anim->GetInteger("animCount"), c.value);
        engine->Step(1);
        EXPECT_EQ(State(), c.state) << "animCount " << c.value;
    }
    // walk leaves as soon as its equality no longer holds
    anim->Play("idle");
    anim->SetInteger("animCount", 1);
    engine->Step(1);
    // Walk's way back asks for any value other than 1, so a 0 satisfies it in the next frame, and
    // idle then has no condition that 0 would meet.
    anim->SetInteger("animCount", 0);
    engine->Step(1);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, BoolAndFloatConditionsMustAllHold) {
    anim->SetBool("grounded", true);
    // Exactly 2.5 is the limit itself and greater is strict, so one of the two conditions fails
    // although the other holds.
    anim->SetFloat("speed", 2.5f);  // not greater
    engine->Step(2);
    EXPECT_EQ(State(), "idle");
    anim->SetFloat("speed", 3.0f);
    engine->Step(1);
    EXPECT_EQ(State(), "run");
    EXPECT_TRUE(anim->GetBool("grounded"));
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 3.0f);
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeBringsTheStateBack) {
    anim->SetTrigger("shoot");
    engine->Step(1);
    EXPECT_EQ(State(), "shoot");
    EXPECT_FLOAT_EQ(Norm(), 0.0f);  // the switch is immediate, time starts at 0
    EXPECT_TRUE(anim->IsInTransition(0));
    // With the frame above this makes more than the 6 frames of the fade.
    engine->Step(7);  // the 0.1 s cross-fade is over
    EXPECT_FALSE(anim->IsInTransition(0));
    // Exit time 1.0 means the end of the clip, 30 frames after the switch. The check at 27 must
    // still find shoot, and the one 4 frames later must not.
    engine->Step(20);  // 27 frames into a 30-frame clip: exit time 1.0 not reached
    EXPECT_EQ(State(), "shoot");
    engine->Step(4);
    EXPECT_EQ(State(), "idle");
    // A trigger left set would fire again as soon as idle is back, so a full second in idle shows
    // that taking the transition cleared it.
    engine->Step(60);  // the trigger was consumed: no second shot
    EXPECT_EQ(State(), "idle");

    anim->SetTrigger("shoot");
    // Withdrawn before any step, so the transition never sees the trigger.
    anim->ResetTrigger("shoot");
    engine->Step(2);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, TriggerSetDuringACrossFadeWaitsForItsEnd) {
    anim->SetTrigger("shoot");
    engine->Step(1);
    // Set one frame into the 6-frame fade. The any-state rule may not interrupt the fade, but the
    // trigger is kept and is still there when the fade ends.
    anim->SetTrigger("die");
    engine->Step(3);
    EXPECT_EQ(State(), "shoot");
    // Brings the count to 7 frames since the fade began, just past its end, so death can now be
    // entered.
    engine->Step(4);
    EXPECT_EQ(State(), "death");
}

// The graph has no transition from walk to death, so only the any-state rule can bring this about.
TEST_F(AnimatorTest, AnyStateWinsFromEveryStateButDoesNotRestartItsTarget) {
    anim->SetInteger("animCount", 1);
    engine->Step(1);
    ASSERT_EQ(State(), "walk");
    anim->SetTrigger("die");
    engine->Step(1);
    EXPECT_EQ(State(), "death");
    engine->Step(30);
    const float before = Norm();
    // The rule would match in death as well, since death is a state like the others. It must be
    // passed over there, or a second trigger would start the clip again from 0.
    anim->SetTrigger("die");
    engine->Step(1);
    EXPECT_EQ(State(), "death");
    EXPECT_GT(Norm(), before);  // not restarted at 0
}

TEST_F(AnimatorTest, LoopingExitTimeIsOfferedOncePerLoop) {
    // The exit point is measured within the current loop. With 0.75 as the exit time, 1.1 is not
    // past it: the second loop's point lies at 1.75.
    anim->Play("aim");  // loop of 1 s; to fire on the trigger from 0.75 of a loop
    engine->Step(12);   // 0.2
    anim->SetTrigger("fire");
    engine->Step(30);  // 0.7
    EXPECT_EQ(State(), "aim");
    engine->Step(4);  // 0.767
    EXPECT_EQ(State(), "fire");

    anim->Play("aim");
    // The start is forced again because fire has no way back to aim; Play also sets the time back
    // to 0, which the frame counts below rely on.
    engine->Step(66);  // 1.1: the second loop's exit point is still ahead
    anim->SetTrigger("fire");
    engine->Step(36);  // 1.7
    EXPECT_EQ(State(), "aim");
    engine->Step(4);  // 1.767
    EXPECT_EQ(State(), "fire");

    anim->Play("aim");
    engine->Step(54);  // 0.9: already past this loop's exit point, so it fires at once
    anim->SetTrigger("fire");
    engine->Step(1);
    EXPECT_EQ(State(), "fire");
}

TEST_F(AnimatorTest, DisabledAnimatorIsFrozen) {
    engine->Step(15);
    const float before = Norm();
    anim->SetEnabled(false);
    // Parameters can still be written while the component is disabled. The value waits, and the
    // first step after enabling acts on it.
    anim->SetInteger("animCount", 1);
    engine->Step(30);
    EXPECT_EQ(State(), "idle");
    // Half a second of frames went by without moving the time, so enabling carries on from where
    // it stopped.
    EXPECT_FLOAT_EQ(Norm(), before);
    anim->SetEnabled(true);
    engine->Step(1);
    EXPECT_EQ(State(), "walk");
}

TEST_F(AnimatorTest, DeactivationResetsStateAndParametersUnlessKept) {
    // Without the flag, the switch off and on loses both the state and the parameter; with it both
    // survive. Disabling only the component, as in the test before, keeps them in any case.
    for (bool keep : {false, true}) {
        anim->keepAnimatorStateOnDisable = keep;
        anim->Play("idle");
        anim->SetInteger("animCount", 1);
        engine->Step(1);
        ASSERT_EQ(State(), "walk");
        // No step is run between the two calls or before the checks, so the reset has to happen in
        // the switch itself and not in the next frame.
        anim->gameObject()->SetActive(false);
        anim->gameObject()->SetActive(true);
        EXPECT_EQ(State(), keep ? "walk" : "idle") << "keep " << keep;
        EXPECT_EQ(anim->GetInteger("animCount"), keep ? 1 : 0) << "keep " << keep;
    }
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersLogOneLineAndDoNothing) {
    anim->SetTrigger("nope");
    anim->SetTrigger("nope");
    anim->SetInteger("nope", 3);
    // Three calls, through two different setters, share one line: a missing name is reported once,
    // not on each use. That keeps a mistake made in every frame from flooding the log.
    EXPECT_EQ(LogLinesWith("'nope'"), 1u);
    EXPECT_TRUE(engine->log().Contains("/Figure"));
    // Reading a parameter as the wrong type gives 0 and a line that names both types.
    EXPECT_EQ(anim->GetInteger("shoot"), 0);  // a trigger, not an int
    EXPECT_EQ(LogLinesWith("'shoot' is a trigger, not an int"), 1u);
    engine->Step(2);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, ControllersAreLoadedOncePerRunAndBadFilesAreHarmless) {
    auto* other = engine->CreateObject("Other")->AddComponent<Animator>();
    other->controller = "animators/Test.json";  // written after Awake, picked up on use
    // Comparing the pointers shows that both animators share one loaded controller for the same
    // path.
    EXPECT_EQ(other->runtimeController(), anim->runtimeController());

    content.Write("animators/Bad.json", R"({"states": [{"name": "a", "length": -1}]})");
    auto* bad1 = engine->CreateObject("Bad1")->AddComponent<Animator>();
    auto* bad2 = engine->CreateObject("Bad2")->AddComponent<Animator>();
    bad1->SetController("animators/Bad.json");
    bad2->SetController("animators/Bad.json");
    // The failure is remembered as well: the second animator asks for the same bad file, and no
    // second line is written.
    EXPECT_EQ(LogLinesWith("animators/Bad.json: /states/0/length"), 1u);
    // An animator left without a controller must take calls and steps without harm.
    bad1->SetInteger("animCount", 1);
    engine->Step(2);
    EXPECT_EQ(bad1->GetCurrentAnimatorStateInfo(0).name, "");
    // The current name is empty here, yet asking for an empty name must still answer no: having no
    // state matches nothing.
    EXPECT_FALSE(bad1->GetCurrentAnimatorStateInfo(0).IsName(""));
}

// A controller is read with the scene or template that names it, so that the frame an animator
// first wakes in reads no file; one that does not load is told of when it is first used, as before.
TEST_F(AnimatorTest, ControllersOfLoadedAnimatorsAreReadWithTheirSceneAndBadOnesToldOnUse) {
    content.Write("animators/Later.json", kGraph);
    content.Write("animators/Bad.json", R"({"states": [{"name": "a", "length": -1}]})");
    content.Write("templates/Zombie.json", R"({"name": "Zombie", "active": false,
        "components": [{"type": "Animator", "controller": "animators/Later.json"}]})");
    // Both animators start inactive, one of them inside a template, so neither has woken when the
    // load is over and any reading must have been done by the load itself.
    content.Write("scenes/area.json", R"({"objects": [
        {"name": "Area", "children": [{"template": "templates/Zombie.json"}]},
        {"name": "Broken", "active": false,
         "components": [{"type": "Animator", "controller": "animators/Bad.json"}]}]})");
    ASSERT_TRUE(engine->LoadSceneFile("scenes/area.json", "Area"));
    // The bad file has been met by now, but nothing may be reported until an animator uses it.
    EXPECT_EQ(LogLinesWith("animators/Bad.json"), 0u);
    // Gone from the disk before any of them wakes: only what was read at the load can serve.
    content.Write("animators/Later.json", "not a graph");
    // Searches the live objects itself, since both objects looked for are still inactive.
    auto named = [&](const std::string& name) -> GameObject* {
        for (GameObject* g : engine->LiveObjects())  // inactive ones too
            if (g->name == name) return g;
        return nullptr;
    };
    GameObject* zombie = named("Zombie");
    ASSERT_NE(zombie, nullptr);
    zombie->SetActive(true);
    auto* woken = zombie->GetComponent<Animator>();
    ASSERT_NE(woken->runtimeController(), nullptr);
    EXPECT_EQ(woken->GetCurrentAnimatorStateInfo(0).name, "idle");
    // The file now holds text that could not be parsed, so a second read would have left a line
    // here.
    EXPECT_EQ(LogLinesWith("animators/Later.json"), 0u);

    GameObject* broken = named("Broken");
    ASSERT_NE(broken, nullptr);
    broken->SetActive(true);
    EXPECT_EQ(LogLinesWith("animators/Bad.json: /states/0/length"), 1u);
    EXPECT_EQ(broken->GetComponent<Animator>()->runtimeController(), nullptr);
}

TEST(AnimatorControllerTest, BadContentNamesFilePointerAndExpectation) {
    // The text to parse, the exact JSON pointer the error must carry, and a piece of the wording
    // it must contain.
    struct Case {
        const char* text;
        const char* pointer;
        const char* detail;
    };
    // Each text holds one mistake, so the pointer can only come from that one. The misspelt key is
    // intended. The value 4294967296 is 2 to the power 32, which no 32-bit integer can hold, and a
    // transition with neither conditions nor an exit time is refused because nothing would say
    // when to take it.
    const Case cases[] = {
        {R"([])", "", "expected an object"},
        {R"({"parameters": []})", "", "\"states\""},
        {R"({"states": []})", "/states", "at least one state"},
        {R"({"states": [{"name": "a"}], "transitons": []})", "/transitons", "unknown key"},
        {R"({"states": [{"name": "a", "length": 0}]})", "/states/0/length", "above 0"},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "/states/1/name", "duplicate state"},
        {R"({"states": [{"name": "a"}], "defaultState": "b"})", "/defaultState", "'b'"},
        {R"({"parameters": [{"name": "n", "type": "integer"}], "states": [{"name": "a"}]})",
         "/parameters/0/type", "int, float, bool or trigger"},
        {R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}], "states": [{"name": "a"}]})",
         "/parameters/0/default", "an integer"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
         "/transitions/0/to", "no state named 'b'"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})",
         "/transitions/0", "exit time"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
            "conditions": [{"param": "x", "op": "trigger"}]}]})",
         "/transitions/0/conditions/0/param", "no parameter named 'x'"},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "a"}],
            "transitions": [{"from": "a", "to": "a", "conditions": [{"param": "t", "op": "equals", "value": 1}]}]})",
         "/transitions/0/conditions/0/op", "expected trigger for the trigger parameter 't'"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "a"}],
            "transitions": [{"from": "a", "to": "a", "conditions": [{"param": "n", "op": "equals"}]}]})",
         "/transitions/0/conditions/0", "\"value\""},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "a"}],
            "transitions": [{"from": "a", "to": "a", "conditions": [{"param": "n", "op": "less", "value": 4294967296}]}]})",
         "/transitions/0/conditions/0/value", "32-bit"},
        {R"({"states": [{"name": "a"}], "anyState": [{"from": "a", "to": "a", "exitTime": 1}]})",
         "/anyState/0/from", "unknown key"},
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a", "exitTime": 1, "duration": -0.1}]})",
         "/transitions/0/duration", "at least"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(json::parse(c.text), "animators/Bad.json");
            // Reached only when the parser throws nothing, which would mean that the faulty text
            // was accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "animators/Bad.json");
            // The pointer has to match exactly, but the wording only in part, so messages can be
            // rephrased as long as the named piece stays.
            EXPECT_EQ(e.pointer(), c.pointer) << c.text;
            EXPECT_NE(e.detail().find(c.detail), std::string::npos)
                << c.text << "\n  got: " << e.detail();
        }
    }
}

TEST(AnimatorControllerTest, UnreadableFilesAreContentErrors) {
    test::TempContent content;
    content.Write("animators/Broken.json", "{\"states\": [");
    // One file stops in the middle of an array and the other was never written. Broken syntax and
    // a missing file must both arrive as the same kind of error.
    for (const char* file : {"animators/Broken.json", "animators/Missing.json"}) {
        try {
            // The first argument is where to read and the second is the name to report, so the
            // error shows the short content path and not the temporary folder.
            AnimatorController::LoadFile(content.dir() + "/" + file, file);
            ADD_FAILURE() << file;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file);
        }
    }
}

}  // namespace
}  // namespace vx
